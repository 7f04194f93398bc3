// The skills, team, teammate and sect windows over a real game screen and
// main window, offscreen, with the requests recorded and the boxes
// scripted: what each window shows, what it refuses on its own and what
// it sends (or, after a refusal, does not).

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "items/item_catalogue.h"
#include "items/quantity_prompt.h"
#include "shell/game_screen_fixture.h"
#include "shell/scene.h"
#include "social/sect_window.h"
#include "social/skills_window.h"
#include "social/team_window.h"
#include "social/teammate_window.h"
#include "ui/edit_box.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"
#include "ui/text_wrap.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

const char* kSkillsMessage =
    R"({"专精":{"体质":"1","武学":"2","道法":"3","身法":"4","感悟":"%1"},
        "技能":{"技能一":{"ID":"0","类型":"0","熟练":"0"},"技能二":{"ID":"1004","类型":"技能","熟练":"7"},
                "技能三":{"ID":"0","类型":"0","熟练":"0"}}})";

class SocialWindows : public test::GameScreenFixture {
 protected:
  SocialWindows() {
    open();
    catalogue_.publish(JsonDocument::fromText(R"({"1004":{"名称":"金钟罩","描述":"护体金光"},
      "2001":{"名称":"道天心法","描述":"入门心法"},"2002":{"名称":"太清剑诀","描述":"剑诀"},
      "2003":{"名称":"玉清真经","描述":"真经"},"2004":{"名称":"上清神雷","描述":"神雷"}})"));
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
  const Asked& lastBox() const { return dialogs_.asked().back(); }
  QString text(QWidget* window, const char* label) { return unwrappedText(*in<QLabel>(window, label)); }

  SkillsWindow* openSkills(const char* insight = "5") {
    auto* window = new SkillsWindow(
        SkillsContext{windows_, main_, sender_, boxes_, resources_, catalogue_, skills_, prompter_}, screen_);
    window->show();
    window->redraw(JsonDocument::fromText(QString::fromUtf8(kSkillsMessage).arg(insight).toStdString()));
    return window;
  }
  TeamWindow* openTeam() {
    TeamContext context{windows_,
                        sender_,
                        boxes_,
                        [] { return QStringLiteral("青云子"); },
                        [this] { ++sheetToggles_; },
                        [this] { ++teammateOpenings_; },
                        [this](const std::array<std::string, 3>& names) { fetched_ = names; }};
    auto* window = new TeamWindow(std::move(context), screen_);
    window->show();
    return window;
  }
  SectWindow* openSect(const char* sect, const char* race) {
    SectContext context{windows_, main_, sender_, boxes_, resources_, catalogue_, sect, race, {}, {}};
    auto* window = new SectWindow(std::move(context), screen_);
    window->show();
    window->open();
    return window;
  }
  // Confirms the open prompt with this quantity typed.
  void confirmPrompt(const char* quantity) {
    QuantityPrompt* prompt = prompter_.openPrompt();
    ASSERT_NE(prompt, nullptr);
    auto* box = prompt->findChild<EditBox*>(QStringLiteral("编辑框_数量"));
    box->setText(QString::fromUtf8(quantity));
    prompt->confirm();
    test::processEvents();
  }

  ItemCatalogue catalogue_;
  SkillsState skills_;
  QuantityPromptState promptState_;
  QuantityPrompter prompter_{windows_, promptState_, sender_, boxes_, [this] { return main_.windowLayer(); }};
  int sheetToggles_ = 0;
  int teammateOpenings_ = 0;
  std::array<std::string, 3> fetched_{"-", "-", "-"};
};

TEST_F(SocialWindows, TheSkillsWindowOpensOnTheMasteriesAndSwitchesPanels) {
  SkillsWindow* window = openSkills();
  EXPECT_EQ(sent(), std::vector<std::string>{"专精_技能属性"});
  EXPECT_EQ(main_.backdropFile(), "资源/背景/功法_背景_1.jpg");
  EXPECT_EQ(main_.cloudLevel(), 50);
  EXPECT_EQ(window->size(), QSize(408, 496));
  EXPECT_EQ(window->pos(), screen_->pos() + QPoint(308, 166));
  EXPECT_TRUE(in(window, "分组框_功力")->isVisible());
  EXPECT_EQ(in(window, "分组框_功力")->pos(), QPoint(11, 74));
  EXPECT_FALSE(in(window, "分组框_法术")->isVisible());
  EXPECT_EQ(text(window, "标签_道法精通"), "道法精通：3");
  EXPECT_EQ(text(window, "标签_感悟"), "感悟：5");

  press(window, "超级按钮_法术");
  EXPECT_EQ(main_.backdropFile(), "资源/背景/功法_背景_2.jpg");
  EXPECT_TRUE(in(window, "分组框_法术")->isVisible());
  EXPECT_FALSE(in(window, "分组框_功力")->isVisible());
  EXPECT_EQ(text(window, "标签_被动技能"), "功法：金钟罩   熟练：7\n描述：护体金光");
  EXPECT_EQ(text(window, "标签_主动技能"), "暂未学习主动技能功法。");
  EXPECT_FALSE(in<PictureBox>(window, "图片框_主动技能")->hasPicture());
  press(window, "超级按钮_功力");
  EXPECT_EQ(main_.backdropFile(), "资源/背景/功法_背景_1.jpg");
}

TEST_F(SocialWindows, AMasteryIsRefusedWithoutInsightOrBeyondIt) {
  for (const char* insight : {"0", "abc"}) {
    SCOPED_TRACE(insight);
    SkillsWindow* window = openSkills(insight);
    sink_.sent.clear();
    for (const char* button : {"按钮_体质_加", "按钮_武学_加", "按钮_道法_加", "按钮_身法_加"}) {
      press(window, button);
      EXPECT_EQ(lastBox().title, "专精");
      EXPECT_EQ(lastBox().text, "您感悟不足，无法增加专精属性。");
      EXPECT_EQ(prompter_.openPrompt(), nullptr);
    }
    EXPECT_TRUE(sent().empty());
    window->close();
  }

  struct Case {
    const char* typed;
    const char* title;
    const char* says;
  };
  const Case refused[] = {{"6", "专精", "您感悟不足，无法增加专精属性。"},
                          {"0", "错误", "数量不能为小于1"},
                          {"-3", "错误", "数量不能为小于1"},
                          {"abc", "错误", "数量不能为小于1"}};
  SkillsWindow* window = openSkills("5");
  for (const Case& k : refused) {
    SCOPED_TRACE(k.typed);
    sink_.sent.clear();
    press(window, "按钮_武学_加");
    confirmPrompt(k.typed);
    EXPECT_EQ(lastBox().title, k.title);
    EXPECT_EQ(lastBox().text, k.says);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(prompter_.openPrompt(), nullptr) << "the prompt closes";
  }
  press(window, "按钮_武学_加");
  confirmPrompt("5");
  ASSERT_EQ(sent(), std::vector<std::string>{"专精"});
  EXPECT_EQ(sink_.sent[0].text("数据/类型"), "武学");
  EXPECT_EQ(sink_.sent[0].text("数据/数量"), "5");
}

TEST_F(SocialWindows, TrainingAndForgettingNameTheSlotNeverTheSkill) {
  SkillsWindow* window = openSkills();
  press(window, "超级按钮_法术");
  sink_.sent.clear();
  for (const char* button : {"按钮_增加熟练1", "按钮_遗忘法术1"}) {
    press(window, button);
    EXPECT_EQ(lastBox().title, "法术");
    EXPECT_EQ(lastBox().text, "您还没有领悟主动类法术。");
  }
  EXPECT_EQ(prompter_.openPrompt(), nullptr);

  dialogs_.answerMessageBox(1);  // 取消
  press(window, "按钮_遗忘法术2");
  EXPECT_EQ(lastBox().title, "遗忘");
  EXPECT_EQ(lastBox().text, "您将遗忘被动技能功法，该操作将直接消耗颗忘元丹，是否继续？");
  EXPECT_EQ(lastBox().options, (QStringList{"确定", "取消"}));
  EXPECT_TRUE(sent().empty());
  dialogs_.answerMessageBox(0);
  press(window, "按钮_遗忘法术2");
  ASSERT_EQ(sent(), std::vector<std::string>{"技能_熟练_遗忘"});
  EXPECT_EQ(sink_.sent[0].text("数据/类型"), "遗忘");
  EXPECT_EQ(sink_.sent[0].text("数据/技能编号"), "技能二");
  EXPECT_EQ(sink_.sent[0].text("数据/数值"), "0");

  sink_.sent.clear();
  press(window, "按钮_增加熟练2");
  confirmPrompt("30");
  ASSERT_EQ(sent(), std::vector<std::string>{"技能_熟练_遗忘"});
  EXPECT_EQ(sink_.sent[0].text("数据/类型"), "熟练");
  EXPECT_EQ(sink_.sent[0].text("数据/技能编号"), "技能二");
  EXPECT_EQ(sink_.sent[0].text("数据/数值"), "30");
}

TEST_F(SocialWindows, TheTeamPanelsFollowTheLeader) {
  TeamWindow* window = openTeam();
  EXPECT_EQ(sent(), std::vector<std::string>{"队伍数据"});
  EXPECT_EQ(window->objectName(), "功法");
  EXPECT_EQ(window->size(), QSize(288, 190));
  EXPECT_EQ(window->pos(), screen_->pos() + QPoint(368, 470));
  struct Case {
    const char* data;
    bool members;
  };
  const Case cases[] = {{R"({"队长":"无","队员1":"","队员2":"白鹤"})", false},
                        {R"({"队长":"青云子","队员1":"","队员2":""})", true},
                        {R"({"队长":"白鹤","队员1":"青云子","队员2":"紫霞"})", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.data);
    const JsonDocument data = JsonDocument::fromText(k.data);
    window->redraw(data);
    EXPECT_EQ(in(window, "分组框_队伍成员")->isVisible(), k.members);
    EXPECT_EQ(in(window, "分组框_组队")->isVisible(), !k.members);
    EXPECT_EQ(in(window, k.members ? "分组框_队伍成员" : "分组框_组队")->pos(), QPoint(7, 7));
    EXPECT_EQ(in<ImageButton>(window, "超级按钮_队员1")->text().toStdString(), data.text("队长"));
    EXPECT_EQ(in<ImageButton>(window, "超级按钮_队员3")->text().toStdString(), data.text("队员2"));
    EXPECT_EQ(window->avatarTimer().period(), 1000);
  }
  // One second later the avatars are asked for, off the UI thread.
  window->avatarTimer().fire();
  EXPECT_FALSE(window->avatarTimer().running());
  EXPECT_EQ(fetched_, (std::array<std::string, 3>{"白鹤", "青云子", "紫霞"}));
}

TEST_F(SocialWindows, JoiningNeedsALeadersName) {
  TeamWindow* window = openTeam();
  window->redraw(JsonDocument::fromText(R"({"队长":"无"})"));
  sink_.sent.clear();
  auto* name = in<EditBox>(window, "编辑框_队长道号");
  EXPECT_EQ(name->text(), "请输入队长道号");
  press(window, "按钮_加入队伍");
  EXPECT_EQ(lastBox().title, "提示");
  EXPECT_EQ(lastBox().text, "队长道号不能为空");
  name->setText(QString());
  press(window, "按钮_加入队伍");
  EXPECT_EQ(lastBox().text, "队长道号不能为空");
  EXPECT_TRUE(sent().empty());

  name->setText(QStringLiteral("请输入队长道号"));
  name->setFocus();
  test::processEvents();
  EXPECT_EQ(name->text(), "") << "the hint goes with the focus";
  test::typeText(name, QStringLiteral("白鹤"));
  press(window, "按钮_加入队伍");
  ASSERT_EQ(sent(), std::vector<std::string>{"队伍_加入"});
  EXPECT_EQ(sink_.sent[0].text("数据/队长"), "白鹤");
  press(window, "按钮_创建队伍");
  EXPECT_EQ(sent().back(), "队伍_创建");
}

TEST_F(SocialWindows, MemberButtonsOpenTheSheetATeammateOrAskToKick) {
  TeamWindow* window = openTeam();
  window->redraw(JsonDocument::fromText(R"({"队长":"青云子","队员1":"白鹤","队员2":""})"));
  sink_.sent.clear();
  press(window, "超级按钮_队员1");
  EXPECT_EQ(sheetToggles_, 1) << "the player's own name toggles the sheet";
  EXPECT_TRUE(sent().empty());
  press(window, "超级按钮_队员3");
  EXPECT_TRUE(sent().empty()) << "a free place does nothing";
  EXPECT_EQ(teammateOpenings_, 0);
  press(window, "超级按钮_队员2");
  EXPECT_EQ(teammateOpenings_, 1);
  ASSERT_EQ(sent(), std::vector<std::string>{"队伍_取队友战力"});
  EXPECT_EQ(sink_.sent[0].text("数据/道号"), "白鹤");

  sink_.sent.clear();
  dialogs_.answerMessageBox(1);
  test::rightClick(in(window, "超级按钮_队员2"));
  EXPECT_EQ(lastBox().title, "踢出队员");
  EXPECT_EQ(lastBox().text, "是否踢出队员：白鹤");
  EXPECT_TRUE(sent().empty());
  dialogs_.answerMessageBox(0);
  test::rightClick(in(window, "超级按钮_队员2"));
  ASSERT_EQ(sent(), std::vector<std::string>{"队伍_踢队员"});
  EXPECT_EQ(sink_.sent[0].text("数据/道号"), "白鹤");
  const std::size_t boxes = dialogs_.asked().size();
  test::rightClick(in(window, "超级按钮_队员3"));
  EXPECT_EQ(dialogs_.asked().size(), boxes);

  press(window, "按钮_离开队伍");
  EXPECT_EQ(sent().back(), "队伍_离队");
}

TEST_F(SocialWindows, TheTeammateWindowKeepsAnUnknownRaceAndNamesNoRealmForLevelZero) {
  auto* window =
      new TeammateWindow(screen_, &windows_, [](const std::string&, long long) { return std::string("炼气期"); });
  window->show();
  EXPECT_EQ(window->objectName(), "角色信息");
  // Its place by the main window's right edge, moved left just clear of the
  // side buttons it would cover there.
  const QRect sideButton(control("按钮_修行消息")->mapTo(&main_, QPoint(0, 0)), control("按钮_修行消息")->size());
  const QPoint wanted = screen_->pos() + QPoint(main_.width() - window->width() - 50, 245);
  EXPECT_EQ(window->y(), wanted.y());
  EXPECT_LT(window->x(), wanted.x());
  EXPECT_EQ(window->mapTo(&main_, QPoint(0, 0)).x() + window->width() + 4, sideButton.left());
  window->redraw(JsonDocument::fromText(R"({"道号":"白鹤","种族":"2","等级":"3","属性":{"战斗力":"47"}})"));
  EXPECT_EQ(text(window, "标签_种族"), "种族：妖族");
  EXPECT_EQ(text(window, "标签_等级"), "境界：炼气期");
  window->redraw(JsonDocument::fromText(R"({"道号":"紫霞","种族":"4","等级":"0","属性":{"血量":"90"}})"));
  EXPECT_EQ(text(window, "标签_种族"), "种族：妖族");
  EXPECT_EQ(text(window, "标签_等级"), "境界：一介平民");
  EXPECT_EQ(text(window, "标签_道号"), "道号：紫霞");
  EXPECT_EQ(text(window, "标签_血量"), "血量：90上限");
}

TEST_F(SocialWindows, TheSectHallsLayoutFollowsTheSectAndTheRace) {
  struct Case {
    const char* sect;
    const char* race;
    const char* backdrop;
    const char* nameBox;
  };
  const Case cases[] = {{"空", "2", "宗门_背景", "灵兽宗"},      {"空", "1", "宗门_背景", "道天宗"},
                        {"空", "3", "宗门_背景", "极魔宗"},      {"极魔宗", "3", "万魔渊_背景", nullptr},
                        {"道天宗", "1", "天道山_背景", nullptr}, {"灵兽宗", "2", "仙妖谷_背景", nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.sect) + k.race);
    sink_.sent.clear();
    SectWindow* window = openSect(k.sect, k.race);
    const bool member = k.nameBox == nullptr;
    EXPECT_EQ(main_.backdropFile(), QStringLiteral("资源/背景/") + k.backdrop + QStringLiteral(".jpg"));
    EXPECT_EQ(main_.cloudLevel(), 150);
    EXPECT_FALSE(control("分组框_功能栏")->isVisible());
    EXPECT_EQ(window->mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(sent(), std::vector<std::string>{"宗门_数据"});
    EXPECT_EQ(sink_.sent[0].text("数据/数据"), "基础信息");
    EXPECT_EQ(in(window, "分组框_宗门")->isVisible(), member);
    EXPECT_EQ(in(window, "分组框_基础信息")->isVisible(), member);
    EXPECT_EQ(in(window, "编辑框_宗门")->isVisible(), !member);
    EXPECT_EQ(in(window, "按钮_加入宗门")->isVisible(), !member);
    EXPECT_EQ(in(window, "按钮_建立宗门")->isVisible(), !member);
    if (!member) {
      EXPECT_EQ(in<QLineEdit>(window, "编辑框_宗门")->text(), k.nameBox);
    }
    const std::optional<std::string> line = member ? memberGuideLine(k.sect) : sectOpening(k.sect, k.race).guideLine;
    EXPECT_EQ(text(window, "标签_对话框").toStdString(), line.value_or(""));
    // Leaving runs the scene close.
    press(window, "按钮_离开");
    EXPECT_TRUE(control("分组框_功能栏")->isVisible());
    EXPECT_EQ(screen_->messages().shown(), MessageElement::ChatRoom);
    EXPECT_EQ(main_.cloudLevel(), 255);
  }
}

TEST_F(SocialWindows, TheSectsBasicDataFillsTheLabelsAndTheScriptureHall) {
  SectWindow* window = openSect("道天宗", "1");
  window->showBasicData(JsonDocument::fromText(R"({"宗门名称":"道天宗","宗门资产":"880000","宗门功法":"2001",
    "护宗神兽":"青鸾","宗门贡献":"7","宗门领地":"荒岩州"})"));
  EXPECT_EQ(text(window, "标签_宗门"), "宗门名称：道天宗");
  EXPECT_EQ(text(window, "标签_功法"), "宗门功法：道天心法");
  EXPECT_EQ(text(window, "标签_贡献"), "宗门贡献：7");
  EXPECT_EQ(text(window, "标签_领地"), "宗门领地：荒岩州");
  EXPECT_EQ(window->guardianName(), "青鸾");
  press(window, "按钮_藏经阁");
  EXPECT_TRUE(in(window, "分组框_藏经阁")->isVisible());
  EXPECT_EQ(in(window, "分组框_藏经阁")->pos(), SectWindow::kPanelAt);
  EXPECT_FALSE(in(window, "分组框_基础信息")->isVisible());
  EXPECT_EQ(text(window, "标签_对话框"), "多看多学，定有所收获。");
  const char* names[] = {"道天心法", "太清剑诀", "玉清真经", "上清神雷"};
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(text(window, ("标签_描述_功法_" + std::to_string(k + 1)).c_str())
                    .startsWith(QStringLiteral("名称：") + names[k]));
}

// Icon IDs come from the zone: one that walks out of the icon folder finds
// no picture, even where a picture lies at the end of the walk.
TEST_F(SocialWindows, IconIdsThatWalkOutOfTheIconFolderShowNoPicture) {
  std::filesystem::create_directories(run_.path() / "资源" / "图标");
  QImage dot(4, 4, QImage::Format_RGB32);
  dot.fill(Qt::red);
  ASSERT_TRUE(dot.save(QString::fromStdString((run_.path() / "secret.png").string())));
  ASSERT_TRUE(dot.save(QString::fromStdString((run_.path() / "资源" / "图标" / "2001.png").string())));
  struct Case {
    const char* id;
    bool shown;
  };
  for (const Case& c : {Case{"2001", true}, Case{"../../secret", false}, Case{"/etc/../secret", false}}) {
    SectWindow* sect = openSect("道天宗", "1");
    sect->showBasicData(JsonDocument::fromText(std::string(R"({"宗门功法":")") + c.id + "\"}"));
    EXPECT_EQ(in<PictureBox>(sect, "图片框_功法1")->hasPicture(), c.shown) << c.id;
    sect->close();
    SkillsWindow* skills = openSkills();
    skills->redraw(JsonDocument::fromText(std::string(R"({"技能":{"技能一":{"ID":")") + c.id +
                                          R"(","类型":"技能","熟练":"1"}}})"));
    EXPECT_EQ(in<PictureBox>(skills, "图片框_主动技能")->hasPicture(), c.shown) << c.id;
    skills->close();
    test::processEvents();
  }
}

TEST_F(SocialWindows, EveryFixedRefusalSetsTheLineShowsTheBeastsBoxAndSendsNothing) {
  SectWindow* window = openSect("道天宗", "1");
  window->showBasicData(JsonDocument::fromText(R"({"护宗神兽":"青鸾"})"));
  for (const SectSection& section : sectSections()) press(window, std::string(section.button).c_str());
  for (const SectRefusal& refusal : sectRefusals()) {
    SCOPED_TRACE(std::string(refusal.button));
    QWidget* button = in(window, std::string(refusal.button).c_str());
    ASSERT_NE(button, nullptr);
    // Its panel first, as a player would.
    if (QWidget* panel = button->parentWidget(); panel != in(window, "分组框_宗门")) {
      for (const SectSection& section : sectSections())
        if (panel->objectName().toStdString() == section.panel) press(window, std::string(section.button).c_str());
    }
    sink_.sent.clear();
    QString lineDuringBox;
    dialogs_.whileBoxOpen([&] { lineDuringBox = text(window, "标签_对话框"); });
    test::click(button);
    dialogs_.whileBoxOpen({});
    EXPECT_EQ(lastBox().title, "青鸾");
    EXPECT_EQ(lastBox().text.toStdString(), refusal.boxText);
    EXPECT_EQ(text(window, "标签_对话框").toStdString(), refusal.guideLine);
    EXPECT_EQ(lineDuringBox.toStdString() == refusal.guideLine, !refusal.guideAfterBox);
    EXPECT_TRUE(sent().empty());
  }
}

TEST_F(SocialWindows, JoiningLeavingLearningAndTheTrialGrounds) {
  SectWindow* outsider = openSect("空", "2");
  sink_.sent.clear();
  in<QLineEdit>(outsider, "编辑框_宗门")->clear();
  press(outsider, "按钮_加入宗门");
  EXPECT_EQ(lastBox().title, "上官凌羽");
  EXPECT_EQ(lastBox().text, "你还是想好了要入的宗门再来我这里引荐吧。");
  press(outsider, "按钮_建立宗门");
  EXPECT_EQ(lastBox().text, "你可向天道证法！有能者即可以身证道，道承天下！");
  EXPECT_TRUE(sent().empty());
  in<QLineEdit>(outsider, "编辑框_宗门")->setText(QStringLiteral("灵兽宗"));
  press(outsider, "按钮_加入宗门");
  ASSERT_EQ(sent(), std::vector<std::string>{"宗门_加入"});
  EXPECT_EQ(sink_.sent[0].text("数据/数据"), "灵兽宗");
  outsider->close();

  SectWindow* window = openSect("灵兽宗", "2");
  struct Ask {
    const char* section;
    const char* button;
    const char* question;
    const char* type;
    const char* value;
  };
  const Ask asks[] = {{"按钮_藏经阁", "按钮_学习功法1", "您将学习宗门心法功法，是否继续？", "宗门_学习功法", "学习"},
                      {"按钮_基础信息", "按钮_退出宗门", "您将退出宗门，并被废除被动功法，是否继续？", "宗门_退出",
                       "退出"}};
  for (const Ask& a : asks) {
    SCOPED_TRACE(a.button);
    press(window, a.section);
    sink_.sent.clear();
    dialogs_.answerMessageBox(1);
    press(window, a.button);
    EXPECT_EQ(lastBox().title, "宗门");
    EXPECT_EQ(lastBox().text, a.question);
    EXPECT_TRUE(sent().empty());
    dialogs_.answerMessageBox(0);
    press(window, a.button);
    ASSERT_EQ(sent(), std::vector<std::string>{a.type});
    EXPECT_EQ(sink_.sent[0].text("数据/数据"), a.value);
  }

  press(window, "按钮_宗门试炼");
  for (const TrialGround& ground : trialGrounds()) {
    sink_.sent.clear();
    press(window, std::string(ground.button).c_str());
    ASSERT_EQ(sent(), std::vector<std::string>{"副本_置状态"});
    EXPECT_EQ(sink_.sent[0].text("数据/副本名称"), ground.place);
  }
  sink_.sent.clear();
  press(window, "按钮_宗门任务_晋升副宗主");
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace qinglan
