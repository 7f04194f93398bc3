// The world map, the boss window and the script check over a real game
// screen and main window, offscreen: the places, the town gate, the two
// fighting buttons, the health bar and the check's code.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/backdrop.h"
#include "shell/game_screen_fixture.h"
#include "shell/scene.h"
#include "ui/picture_box.h"
#include "world/boss_window.h"
#include "world/script_check_window.h"
#include "world/world_map_window.h"
#include "world/world_places.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

class WorldWindows : public test::GameScreenFixture {
 protected:
  WorldWindows() {
    open();
    // One animated backdrop in the run directory: 1 × 1 pixel.
    static const unsigned char kGif[] = {'G', 'I',  'F',  '8',  '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0, 0,
                                         0,   0xff, 0xff, 0xff, '!', 0xf9, 4, 1, 0, 0,   0,    0, ',', 0, 0,
                                         0,   0,    1,    0,    1,   0,    0, 2, 2, 'D', 1,    0, ';'};
    std::filesystem::create_directories(run_.path() / "资源/背景");
    QFile gif(QString::fromStdString((run_.path() / "资源/背景/渡劫_背景.gif").string()));
    if (gif.open(QIODevice::WriteOnly)) gif.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
  }

  WorldMapWindow* openMap() {
    WorldMapContext context{windows_,
                            main_,
                            boxes_,
                            status_,
                            activity_,
                            check_,
                            [this](QWidget* owner) { openBoss(owner); },
                            [this](QWidget* owner) { openCheck(owner); },
                            [this] { ++townEntries_; }};
    map_ = new WorldMapWindow(std::move(context), screen_);
    map_->show();
    return map_;
  }
  BossWindow* openBoss(QWidget* owner) {
    boss_ = new BossWindow(BossWindowContext{windows_, main_, boxes_, sender_, activity_, check_}, owner);
    boss_->show();
    return boss_;
  }
  BossWindow* bossAt(const char* place) {
    activity_.place = place;
    return openBoss(screen_);
  }
  ScriptCheckWindow* openCheck(QWidget* owner) {
    checkWindow_ = new ScriptCheckWindow(owner, &windows_, boxes_, check_, random_);
    checkWindow_->show();
    return checkWindow_;
  }
  template <typename T = QWidget>
  T* in(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromUtf8(name));
  }
  void press(QWidget* window, const char* name) {
    QWidget* button = in(window, name);
    ASSERT_NE(button, nullptr) << name;
    test::click(button);
    test::processEvents();
  }
  std::vector<std::string> sent() const { return sink_.types(); }
  bool functionBarShown() { return control("分组框_功能栏")->isVisible(); }

  ScriptCheckState check_;
  int townEntries_ = 0;
  QPointer<WorldMapWindow> map_;
  QPointer<BossWindow> boss_;
  QPointer<ScriptCheckWindow> checkWindow_;
};

TEST_F(WorldWindows, TheMapLiesOverTheScreenWithAButtonPerPlace) {
  WorldMapWindow* map = openMap();
  EXPECT_EQ(map->objectName(), "活动");
  EXPECT_EQ(windows_.find(WindowId::WorldMap), map);
  EXPECT_EQ(map->mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(map->size(), QSize(1024, 768));
  EXPECT_EQ(in<PictureBox>(map, "图片框_底图")->opacity(), 0);
  EXPECT_FALSE(functionBarShown());
  for (const WorldPlace& place : worldPlaces())
    EXPECT_TRUE(in(map, std::string(place.button).c_str())->isVisible()) << place.button;
  EXPECT_NE(in(map, "超级按钮_闲云城"), nullptr);
  EXPECT_NE(in(map, "按钮_离开"), nullptr);
  // The game screen's controls around the map stay within reach.
  for (const char* below : {"按钮_修行消息", "超级按钮_包裹", "图片框_头像"}) {
    QWidget* control = this->control(below);
    EXPECT_EQ(screen_->childAt(control->geometry().center()), control) << below;
  }
  // No two buttons on top of each other.
  std::vector<QRect> taken;
  for (auto* button : map->findChildren<QAbstractButton*>()) {
    for (const QRect& other : taken)
      EXPECT_FALSE(button->geometry().intersects(other)) << button->objectName().toStdString();
    taken.push_back(button->geometry());
  }
}

TEST_F(WorldWindows, APlaceButtonSetsThePlaceAndOpensTheBossWindow) {
  for (const WorldPlace& place : worldPlaces()) {
    SCOPED_TRACE(std::string(place.button));
    sink_.sent.clear();
    WorldMapWindow* map = openMap();
    press(map, std::string(place.button).c_str());
    EXPECT_TRUE(map_.isNull()) << "the map closes";
    EXPECT_EQ(activity_.place, place.place);
    ASSERT_TRUE(boss_);
    EXPECT_EQ(windows_.find(WindowId::Boss), boss_.data());
    EXPECT_EQ(boss_->place(), place.place);
    EXPECT_EQ(main_.cloudLevel(), 50);
    EXPECT_FALSE(functionBarShown());
    EXPECT_EQ(screen_->messages().shown(), MessageElement::None);
    const bool bossPlace = place.kind == PlaceKind::Boss;
    for (const char* bar : {"图片框_边框", "标签_BOSS血量", "分组框_血槽", "图片框_血槽"})
      EXPECT_EQ(in(boss_, bar)->isVisible(), bossPlace) << bar;
    EXPECT_EQ(sent(), bossPlace ? std::vector<std::string>{"取BOSS血量"} : std::vector<std::string>{});
    if (bossPlace) {
      EXPECT_EQ(sink_.sent[0].text("数据/BOSS名"), std::string(place.place));
    }
    const bool tribulation = place.kind == PlaceKind::Tribulation;
    EXPECT_EQ(in<QPushButton>(boss_, "按钮_历练")->text(), tribulation ? "渡劫" : "历练");
    EXPECT_EQ(main_.backdrop().isAnimated(), tribulation);
    boss_->close();
    test::processEvents();
    // Leaving the place: the scene closes, the map is not reopened.
    EXPECT_TRUE(functionBarShown());
    EXPECT_EQ(screen_->messages().shown(), MessageElement::ChatRoom);
    EXPECT_FALSE(windows_.isOpen(WindowId::WorldMap));
  }
}

TEST_F(WorldWindows, TheTownButtonGuardsTheTown) {
  struct Case {
    const char* evil;
    bool pending;
    int entries;   // the game screen's own town entry
    bool refused;  // the guard's box, the map stays
    bool check;    // the script check opens
  };
  const Case cases[] = {{"50", false, 1, false, false},
                        {"", false, 1, false, false},
                        {"51", false, 0, true, false},
                        {"99", true, 0, false, true},
                        {"0", true, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.evil) + (c.pending ? " pending" : ""));
    status_.evil = c.evil;
    check_.pending = c.pending;
    townEntries_ = 0;
    const std::size_t asked = dialogs_.asked().size();
    WorldMapWindow* map = openMap();
    press(map, "超级按钮_闲云城");
    EXPECT_EQ(townEntries_, c.entries);
    EXPECT_EQ(dialogs_.asked().size(), asked + (c.refused ? 1 : 0));
    if (c.refused) {
      const Asked& box = dialogs_.asked().back();
      EXPECT_EQ(box.title, "护城修士");
      EXPECT_EQ(box.text, "由于你邪气冲天！无法进入闲云城！强行进入只会殒命。");
      EXPECT_TRUE(windows_.isOpen(WindowId::WorldMap));
    }
    EXPECT_EQ(bool(checkWindow_), c.check);
    if (checkWindow_) checkWindow_->close();
    if (map_) map_->close();
    test::processEvents();
  }
}

TEST_F(WorldWindows, LeavingTheMapAndOtherBackdropsCloseIt) {
  openMap();
  screen_->setFunctionBarShown(false);
  press(map_, "按钮_离开");
  EXPECT_TRUE(map_.isNull());
  EXPECT_TRUE(functionBarShown());
  EXPECT_EQ(main_.cloudLevel(), 255);

  openMap();
  test::pressKey(map_, Qt::Key_Escape);
  test::processEvents();
  EXPECT_TRUE(map_.isNull());

  openMap();
  main_.switchBackdrop(QString::fromUtf8(kMapBackdrop), 30, false, false);
  EXPECT_FALSE(map_.isNull()) << "the map's own backdrop keeps it";
  main_.switchBackdrop(QStringLiteral("闲云城_背景"), 100, false, false);
  test::processEvents();
  EXPECT_TRUE(map_.isNull());
}

TEST_F(WorldWindows, TrainingWaitsForThePendingCheckWhileSeizingWorks) {
  check_.pending = true;
  BossWindow* boss = bossAt("荒岩州");
  press(boss, "按钮_历练");
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(dialogs_.asked().empty());

  dialogs_.answerMessageBox(0);
  press(boss, "按钮_攻占");
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "占领");
  EXPECT_EQ(dialogs_.asked()[0].text, "您将发起或参与宗门战斗，是否继续？");
  EXPECT_EQ(dialogs_.asked()[0].options, (QStringList{"确定", "取消"}));
  ASSERT_EQ(sent(), std::vector<std::string>{"宗门_宗门战"});
  EXPECT_EQ(sink_.sent[0].text("数据/数据"), "荒岩州");

  // "取消" sends nothing.
  dialogs_.answerMessageBox(1);
  press(boss, "按钮_攻占");
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(WorldWindows, ABusyPlayerIsToldSoByBothButtons) {
  activity_.state = "宗门战";
  BossWindow* boss = bossAt("龙");
  sink_.sent.clear();
  press(boss, "按钮_历练");
  press(boss, "按钮_攻占");
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  for (const Asked& box : dialogs_.asked()) {
    EXPECT_EQ(box.title, "繁忙");
    EXPECT_EQ(box.text, "当前状态为 宗门战，请空闲后再试。");
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(WorldWindows, AProtectedPlaceRefusesASectWarButNotTraining) {
  BossWindow* boss = bossAt("天道山");
  press(boss, "按钮_攻占");
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "占领");
  EXPECT_EQ(dialogs_.asked()[0].text, "此地已有天道守护。");
  EXPECT_TRUE(sent().empty());
  press(boss, "按钮_历练");
  ASSERT_EQ(sent(), std::vector<std::string>{"副本_置状态"});
  EXPECT_EQ(sink_.sent[0].text("数据/副本名称"), "天道山");
}

TEST_F(WorldWindows, TheBossBarFollowsItsHealthMessages) {
  BossWindow* boss = bossAt("凤");
  auto* text = in<QLabel>(boss, "标签_BOSS血量");
  QWidget* slot = in(boss, "分组框_血槽");
  EXPECT_EQ(in(boss, "图片框_血槽")->width(), 890);
  boss->showHealth(R"({"上限":"1000","剩余":"1000"})");
  EXPECT_EQ(text->text(), "1000/1000");
  EXPECT_EQ(slot->width(), 890);
  boss->showHealth(R"({"上限":"1000","剩余":"1"})");
  EXPECT_EQ(slot->width(), 5);
  boss->showHealth(R"({"上限":"0","剩余":"1"})");
  EXPECT_EQ(text->text(), "1/0");
  EXPECT_EQ(slot->width(), 0);

  sink_.sent.clear();
  press(boss, "按钮_历练");
  ASSERT_EQ(sent(), std::vector<std::string>{"挑战BOSS"});
  EXPECT_EQ(sink_.sent[0].text("数据/BOSS名"), "凤");

  // Not a boss place: a stray health message changes nothing.
  boss->close();
  BossWindow* plain = bossAt("白马湖");
  plain->showHealth(R"({"上限":"1000","剩余":"1"})");
  EXPECT_TRUE(in<QLabel>(plain, "标签_BOSS血量")->text().isEmpty());
  test::pressKey(plain, Qt::Key_Escape);
  test::processEvents();
  EXPECT_TRUE(boss_.isNull());
}

TEST_F(WorldWindows, TheScriptCheckWantsTheCodeExactly) {
  check_.pending = true;
  for (int pick : {12, 50, 3, 61}) random_.push(pick);  // "cO3Z"
  ScriptCheckWindow* check = openCheck(screen_);
  EXPECT_EQ(check->objectName(), "脚本检测 切勿恶意使用脚本导致封号");
  EXPECT_EQ(check_.code, "cO3Z");
  EXPECT_EQ(in<QLabel>(check, "透明标签1")->text(), "验证码：cO3Z");
  EXPECT_EQ(in<QPushButton>(check, "按钮1")->text(), "验证");
  // The screen below takes no clicks while the check is open.
  QWidget* veil = screen_->findChild<QWidget*>("脚本检测_遮罩");
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->geometry(), screen_->rect());
  EXPECT_EQ(screen_->childAt(500, 700), veil);

  auto* entry = in<QLineEdit>(check, "编辑框1");
  for (const char* wrong : {"co3z", "cO3Z ", ""}) {
    entry->setText(wrong);
    press(check, "按钮1");
    const Asked& box = dialogs_.asked().back();
    EXPECT_EQ(box.kind, Asked::Kind::SystemMessage);
    EXPECT_EQ(box.text, "验证码错误。");
    EXPECT_EQ(box.title, "错误");
    EXPECT_TRUE(check_.pending) << wrong;
    EXPECT_EQ(check_.code, "cO3Z");
    EXPECT_FALSE(checkWindow_.isNull());
  }
  entry->setText("cO3Z");
  press(check, "按钮1");
  EXPECT_FALSE(check_.pending);
  EXPECT_TRUE(checkWindow_.isNull());
  EXPECT_EQ(screen_->findChild<QWidget*>("脚本检测_遮罩"), nullptr);
}

}  // namespace
}  // namespace qinglan
