#include "shell/game_screen_feed.h"

#include <QFile>

#include <optional>

#include "game_screen_fixture.h"
#include "protocol/text.h"
#include "ui/row_list.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

std::string idle(const std::string& stones, const std::string& cultivation) {
  return R"({"灵石":")" + stones + R"(","修为":")" + cultivation + R"("})";
}

class FeedTest : public test::GameScreenFixture {
 protected:
  FeedTest() { run_.write("资源/数据/战斗记录/.keep", ""); }

  RowList& cultivationList() { return *screen_->messages().cultivation().widget(); }
  RowList& miscList() { return *screen_->messages().misc().widget(); }
  std::filesystem::path record() const { return run_ / "资源/数据/战斗记录/07-05-09.txt"; }

  void tick(const std::string& data) {
    std::string slot = data;
    handleIdleFeed(feed(), slot, status_.fortune);
  }
};

TEST_F(FeedTest, CultivationRowAddsTheFortuneToTheGain) {
  open();
  status_.fortune = "3";
  random_.push(2);
  std::string slot = idle("8", "12");
  handleIdleFeed(feed(), slot, status_.fortune);
  EXPECT_TRUE(slot.empty());
  ASSERT_EQ(cultivationList().rowCount(), 1);
  EXPECT_EQ(cultivationList().text(0, 0), "07:05:09");
  EXPECT_EQ(cultivationList().text(0, 1), "你在与野猪的斗争中获得胜利。获得：15修为。苍澜界灵气充裕，获得8灵石。");
  EXPECT_EQ(cultivationList().rowHeight(0), 34);

  tick(idle("3", "0"));
  EXPECT_EQ(cultivationList().text(1, 1), "苍澜界灵气充裕，获得3灵石。");
}

TEST_F(FeedTest, RowsLongerThan120BytesBreakAfterThe59thCharacter) {
  open();
  // The base text is 26 bytes and 13 characters besides the digits.
  struct Case {
    std::size_t digits;
    int height;
  };
  for (const Case& c : {Case{94, 34}, Case{95, 68}}) {
    const std::string stones(c.digits, '7');
    tick(idle(stones, "0"));
    const int row = cultivationList().rowCount() - 1;
    const QString text = cultivationList().text(row, 1);
    EXPECT_EQ(cultivationList().rowHeight(row), c.height) << c.digits;
    if (c.height == 34) {
      EXPECT_FALSE(text.contains("\r\n")) << c.digits;
    } else {
      EXPECT_EQ(text.indexOf("\r\n"), 59) << "after 10 characters of text and 49 digits";
    }
  }
}

TEST_F(FeedTest, TheThousandAndFirstRowDropsTheFirst) {
  open();
  for (int i = 1; i <= 1001; ++i) tick(idle(std::to_string(i), "0"));
  EXPECT_EQ(cultivationList().rowCount(), 1000);
  EXPECT_EQ(screen_->messages().cultivation().rows().size(), 1000u);
  EXPECT_EQ(cultivationList().text(0, 1), "苍澜界灵气充裕，获得2灵石。");
  EXPECT_EQ(cultivationList().text(999, 1), "苍澜界灵气充裕，获得1001灵石。");
}

TEST_F(FeedTest, CultivationWithoutTheGameScreenAddsNothingAndKeepsTheText) {
  std::string slot = idle("8", "0");
  handleIdleFeed(feed(), slot, "");
  EXPECT_EQ(slot, idle("8", "0"));
  open();
  std::string empty;
  handleIdleFeed(feed(), empty, "");
  EXPECT_EQ(cultivationList().rowCount(), 0);
}

struct MiscCase {
  const char* name;
  std::string data;
  std::vector<std::string> requests;
  std::optional<WindowId> closes = std::nullopt;
  bool record = false;
  bool row = true;
  bool box = true;
};

TEST_F(FeedTest, EachMiscKindHasItsEffects) {
  const std::string A = "基础三属性", B = "灵石_背包";
  const MiscCase cases[] = {
      {"sect joined", R"({"类型":"宗门","内容":"加入宗门成功！"})", {A}, WindowId::Sect},
      {"sect other", R"({"类型":"宗门","内容":"宗门人数已满"})", {}},
      {"battle", R"({"类型":"战斗","内容":"你胜了","战斗过程":"第一回合\r\n你胜了"})", {A}, {}, true},
      {"short dungeon", R"({"类型":"副本","内容":"未通关","战斗过程":"短"})", {}, {}, true},
      {"long dungeon", R"({"类型":"副本","内容":"通关","战斗过程":"第一回合你出手"})", {A}, {}, true},
      {"use", R"({"类型":"使用","内容":"服用止血草与元气丹"})", {A, A, B}},
      {"trade done", R"({"类型":"交易成功","内容":"交易完成"})", {}, WindowId::Trade},
      {"trade failed", R"({"类型":"交易失败","内容":"对方取消"})", {}, WindowId::Trade},
      {"sell", R"({"类型":"出售","内容":"售出"})", {B}},
      {"open", R"({"类型":"打开","内容":"打开礼包"})", {B}},
      {"forge", R"({"类型":"强化","内容":"强化成功。"})", {}, {}, false, true, false},
      {"other", R"({"类型":"奇遇","内容":"偶遇前辈"})", {}},
      {"no kind", R"({"类型":"","内容":"x"})", {}, {}, false, false, false},
      {"not an object", R"(["宗门"])", {}, {}, false, false, false},
  };
  open();
  for (const MiscCase& c : cases) {
    sink_.sent.clear();
    dialogs_ = {};
    std::filesystem::remove(record());
    QPointer<Form> sect = openStandIn(WindowId::Sect, "宗门", screen_);
    QPointer<Form> trade = openStandIn(WindowId::Trade, "交易", screen_);
    const int rowsBefore = miscList().rowCount();

    std::string slot = c.data;
    handleMiscFeed(feed(), slot);
    test::processEvents();

    EXPECT_EQ(sink_.types(), c.requests) << c.name;
    EXPECT_EQ(sect.isNull(), c.closes == WindowId::Sect) << c.name;
    EXPECT_EQ(trade.isNull(), c.closes == WindowId::Trade) << c.name;
    EXPECT_EQ(std::filesystem::exists(record()), c.record) << c.name;
    EXPECT_EQ(miscList().rowCount(), rowsBefore + (c.row ? 1 : 0)) << c.name;
    EXPECT_EQ(slot.empty(), c.row) << c.name << ": emptied once its row is in";
    const auto message = JsonDocument::fromText(c.data);
    if (c.row) {
      EXPECT_EQ(miscList().text(rowsBefore, 0), "07:05:09") << c.name;
      EXPECT_EQ(miscList().text(rowsBefore, 1).toStdString(), message.text("类型")) << c.name;
      EXPECT_EQ(miscList().text(rowsBefore, 2).toStdString(), message.text("内容")) << c.name;
    }
    ASSERT_EQ(dialogs_.asked().size(), c.box ? 1u : 0u) << c.name;
    if (c.box) {
      EXPECT_EQ(dialogs_.asked()[0].title.toStdString(), message.text("类型")) << c.name;
      EXPECT_EQ(dialogs_.asked()[0].text.toStdString(), message.text("内容")) << c.name;
      EXPECT_EQ(dialogs_.asked()[0].options, QStringList{"确认"}) << c.name;
    }
    windows_.close(WindowId::Sect);
    windows_.close(WindowId::Trade);
  }
}

TEST_F(FeedTest, ABattleRecordIsSavedInGbkAndReadBackFromItsRow) {
  open();
  std::string slot = R"({"类型":"战斗","内容":"你胜了","战斗过程":"第一回合：青云子出手\r\n你胜了"})";
  handleMiscFeed(feed(), slot);
  clock_.set({2024, 6, 1, 7, 6, 0});
  slot = R"({"类型":"奇遇","内容":"偶遇前辈"})";
  handleMiscFeed(feed(), slot);
  QFile file(QString::fromStdString(record().string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), utf8ToGbk("第一回合：青云子出手\r\n你胜了"));

  dialogs_ = {};
  test::click(control("按钮_杂项消息"));
  RowList& list = miscList();
  for (int row : {0, 1}) {
    const QRect cell = list.visualRect(list.model()->index(row, 2));
    test::doubleClick(list.viewport(), cell.center());
  }
  ASSERT_EQ(dialogs_.asked().size(), 1u) << "only the battle row has a record";
  EXPECT_EQ(dialogs_.asked()[0].title, "战斗");
  EXPECT_EQ(dialogs_.asked()[0].text, "第一回合：青云子出手\r\n你胜了");
}

TEST_F(FeedTest, ForgeOutcomePlaysItsSoundOnlyWithTheForgeOpen) {
  open();
  std::string slot = R"({"类型":"强化","内容":"强化失败，法宝损毁消失。"})";
  handleMiscFeed(feed(), slot);
  EXPECT_EQ(forge_.lastText, "强化失败，法宝损毁消失。");
  EXPECT_TRUE(sounds_.calls().empty());
  EXPECT_EQ(lightEffects_, 0);

  openStandIn(WindowId::Forge, "法宝", screen_);
  slot = R"({"类型":"强化","内容":"强化成功。"})";
  handleMiscFeed(feed(), slot);
  EXPECT_EQ(forge_.lastText, "强化成功。");
  ASSERT_EQ(sounds_.calls().size(), 2u);
  EXPECT_FALSE(sounds_.calls()[0].play);
  EXPECT_EQ(sounds_.calls()[0].alias, "成功");
  EXPECT_TRUE(sounds_.calls()[1].play);
  EXPECT_EQ(sounds_.calls()[1].alias, "成功");
  EXPECT_FALSE(sounds_.calls()[1].wait);
  EXPECT_EQ(sounds_.calls()[1].file.toStdString(), (run_ / "资源/音效/强化_成功.mp3").string());
  EXPECT_EQ(lightEffects_, 1);

  // An unknown text still starts the light effect, without a sound.
  slot = R"({"类型":"强化","内容":"法宝已满级"})";
  handleMiscFeed(feed(), slot);
  EXPECT_EQ(sounds_.calls().size(), 2u);
  EXPECT_EQ(lightEffects_, 2);
  EXPECT_TRUE(dialogs_.asked().empty());
  EXPECT_EQ(miscList().rowCount(), 3);
}

TEST_F(FeedTest, MiscWithoutTheGameScreenStillActsAndTellsButAddsNoRow) {
  std::string slot = R"({"类型":"出售","内容":"售出青铜剑"})";
  handleMiscFeed(feed(), slot);
  EXPECT_EQ(sink_.types(), std::vector<std::string>{"灵石_背包"});
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "出售");
  EXPECT_FALSE(slot.empty());
}

}  // namespace
}  // namespace qinglan
