#include "ui/web_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "support/ui_driver.h"

namespace qinglan {
namespace {

TEST(WebViewControl, ShowsALocalPictureAndCopesWithAMissingOne) {
  QTemporaryDir dir;
  QImage picture(32, 24, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString file = dir.filePath("背景_1.jpg");
  ASSERT_TRUE(picture.save(file, "JPEG"));

  QWidget window;
  WebView* view = makeWebView(&window, "浏览框_闲云聊天室", {0, 0, 320, 240});
  EXPECT_EQ(window.findChild<WebView*>("浏览框_闲云聊天室"), view);
  window.show();

  QSignalSpy loaded(view, &WebView::pageLoaded);
  view->loadLocalPicture(file);
  ASSERT_TRUE(test::waitFor([&] { return loaded.count() > 0; }, std::chrono::seconds(30)));
  EXPECT_TRUE(loaded.takeFirst().at(0).toBool());

  view->loadLocalPicture(dir.filePath("没有.jpg"));
  ASSERT_TRUE(test::waitFor([&] { return loaded.count() > 0; }, std::chrono::seconds(30)));
}

}  // namespace
}  // namespace qinglan
