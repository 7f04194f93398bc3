// The activity page window: its scene, the page it loads, and leaving.

#include "world/activity_window.h"

#include "world_fixture.h"

namespace qinglan {
namespace {

class ActivityWindowTest : public test::WorldFixture {};

TEST_F(ActivityWindowTest, OpensTheWeeksPageInItsSceneAndLeaves) {
  open();
  QStringList loaded;
  WebPageFactory pages = [&](QWidget* parent, const QString& name, const QRect& geometry, const QString& address) {
    loaded << address;
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    return view;
  };
  QPointer<ActivityWindow> window = new ActivityWindow(
      ActivityContext{windows_, main_, QStringLiteral("http://127.0.0.1:8087/index/huodong"), pages}, screen_);
  window->show();
  window->open();
  EXPECT_EQ(window->objectName(), "活动");
  EXPECT_EQ(window->mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(loaded, QStringList{"http://127.0.0.1:8087/index/huodong"});
  EXPECT_NE(in(window, "浏览框_活动"), nullptr);
  EXPECT_EQ(main_.cloudLevel(), 200);
  EXPECT_FALSE(functionBarShown());

  test::click(in(window, "按钮_离开"));
  EXPECT_FALSE(windows_.isOpen(WindowId::ActivityPage));
  EXPECT_TRUE(functionBarShown());
  EXPECT_EQ(screen_->messages().shown(), MessageElement::ChatRoom);
  EXPECT_EQ(main_.cloudLevel(), 255);
}

}  // namespace
}  // namespace qinglan
