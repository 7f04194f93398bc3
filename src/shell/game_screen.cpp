#include "shell/game_screen.h"

#include <QCloseEvent>
#include <QPainter>

#include "core/request_envelope.h"
#include "shell/backdrop.h"
#include "shell/battle_record.h"
#include "shell/game_screen_rules.h"
#include "shell/main_window.h"
#include "ui/accessibility.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/scene_layout.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

// The function bar's pictures: a round seal with the feature's first
// character, in the kit's ink and gold.
QImage seal(const QString& glyph) {
  constexpr int kSide = 64;
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(toColor(palette::kGold), 2.5));
  p.setBrush(toColor(palette::kInk, 220));
  p.drawEllipse(QRectF(2, 2, kSide - 4, kSide - 4));
  p.setPen(QPen(toColor(palette::kJade, 160), 1));
  p.drawEllipse(QRectF(7, 7, kSide - 14, kSide - 14));
  p.setPen(toColor(palette::kGold));
  p.setFont(titleFont(30));
  p.drawText(image.rect(), Qt::AlignCenter, glyph);
  return image;
}

using layout::kAutoDungeonPanel;
using layout::kFunctionBar;
using layout::kHeaderCorner;
using layout::kSettingsButton;
using layout::kStatusPanel;
constexpr int kFunctionSlot = 116;
constexpr QRect kDailyTaskPanel{582, 196, 364, 300};

}  // namespace

void closeOverlayWindows(WindowRegistry& windows) {
  for (WindowId id : {WindowId::CharacterSheet, WindowId::Teammate, WindowId::Bag, WindowId::Skills, WindowId::Team,
                      WindowId::Cultivation})
    windows.closeNow(id);
}

GameScreen::GameScreen(GameScreenContext context, QWidget* owner)
    : Form(QStringLiteral("游戏界面"), WindowId::GameScreen, owner, &context.windows),
      context_(std::move(context)),
      header_(this, kHeaderCorner),
      messages_(this, kMessageArea) {
  setFixedSize(kSize);
  connect(header_.avatar(), &PictureBox::clicked, this,
          [this] { toggle(WindowId::CharacterSheet, context_.actions.characterSheet); });

  statusPanel_ = makePanel(this, QStringLiteral("分组框_状态"), kStatusPanel);
  statusLine_ = makeLabel(statusPanel_, QStringLiteral("标签_状态"), {}, {10, 0, kStatusPanel.width() - 20, 30});
  statusPanel_->hide();  // nothing to say until a run starts

  buildFunctionBar();
  buildSideButtons();
  buildLargeButtons();
  buildAutoDungeon();
  buildDailyTasks();
  connect(messages_.misc().widget(), &RowList::rowDoubleClicked, this, &GameScreen::readBattleRecord);

  dungeonTimer_ = new Ticker(QStringLiteral("时钟_副本"), this, [this] { dungeonTick(); });
  noticeTimer_ = new Ticker(QStringLiteral("时钟_信息框"), this, [this] { noticeTick(); });
}

GameScreen::~GameScreen() = default;

void GameScreen::buildFunctionBar() {
  functionBar_ = makePanel(this, QStringLiteral("分组框_功能栏"), kFunctionBar, true);
  struct Slot {
    const char* picture;
    const char* button;
    const char* caption;
    void (GameScreen::*onClick)();
  };
  static constexpr Slot kSlots[] = {
      {"图片框_百晓通", "按钮_百晓通", "百晓通", &GameScreen::openService},
      {"图片框_闲云城", "按钮_闲云城", "闲云城", &GameScreen::enterTown},
      {"图片框_大陆", "按钮_大陆", "大陆", &GameScreen::openWorldMap},
      {"图片框_活动", "按钮_活动", "活动", &GameScreen::openActivityPage},
  };
  for (int i = 0; i < 4; ++i) {
    const Slot& slot = kSlots[i];
    const QString caption = QString::fromUtf8(slot.caption);
    auto* picture = makePictureBox(functionBar_, QString::fromUtf8(slot.picture), {i * kFunctionSlot + 26, 4, 64, 64});
    picture->setPicture(seal(caption.left(1)));
    auto* button =
        makeButton(functionBar_, QString::fromUtf8(slot.button), caption, {i * kFunctionSlot + 10, 76, 96, 32});
    // Alt+F4 belongs to the window manager: the bar takes the row above.
    static constexpr Qt::Key kBarKeys[] = {Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R};
    setKeys(*button, QKeySequence(Qt::ALT | kBarKeys[i]));
    connect(button, &QPushButton::clicked, this, slot.onClick);
  }

  auto* settings = makeImageButton(this, QStringLiteral("超级按钮_设置"), kSettingsButton, {}, QStringLiteral("设置"));
  setKeys(*settings, QKeySequence(Qt::ALT | Qt::Key_0));
  markKeepClear(*settings);
  connect(settings, &QAbstractButton::clicked, this, [this] { toggle(WindowId::Settings, context_.actions.settings); });
}

void GameScreen::buildSideButtons() {
  int row = 0;
  auto side = [&](const char* name, const char* caption) {
    QPushButton* button =
        makeButton(this, QString::fromUtf8(name), QString::fromUtf8(caption), layout::sideButton(row));
    setKeys(*button, QKeySequence(Qt::CTRL | (Qt::Key_1 + row)));
    ++row;
    markKeepClear(*button);
    return button;
  };
  connect(side("按钮_修行消息", "修行"), &QPushButton::clicked, this,
          [this] { switchMessageArea(MessageElement::Cultivation); });
  connect(side("按钮_杂项消息", "杂项"), &QPushButton::clicked, this,
          [this] { switchMessageArea(MessageElement::Misc); });
  connect(side("按钮_闲云聊天室", "聊天"), &QPushButton::clicked, this,
          [this] { switchMessageArea(MessageElement::ChatRoom); });
  connect(side("按钮_每日任务", "任务"), &QPushButton::clicked, this, [this] {
    dailyTasks_->setVisible(!dailyTasks_->isVisible());
    dailyTasks_->raise();
  });
  connect(side("按钮_攻略", "攻略"), &QPushButton::clicked, this, &GameScreen::openGuide);
  connect(side("按钮_大退", "大退"), &QPushButton::clicked, this, &GameScreen::askRestart);
  premiumButton_ = side("按钮_高阶用户", "高阶");
  premiumButton_->hide();
  connect(premiumButton_, &QPushButton::clicked, this, [this] {
    autoDungeonPanel_->setVisible(!autoDungeonPanel_->isVisible());
    // Above a scene window open over the game screen.
    autoDungeonPanel_->raise();
  });
}

void GameScreen::buildLargeButtons() {
  struct Large {
    const char* name;
    const char* caption;
  };
  static constexpr Large kButtons[] = {{"超级按钮_包裹", "包裹"}, {"超级按钮_修炼", "修炼"}, {"超级按钮_功法", "功法"},
                                       {"超级按钮_宗门", "宗门"}, {"超级按钮_队伍", "队伍"}, {"超级按钮_仙府", "仙府"}};
  QList<ImageButton*> buttons;
  for (int i = 0; i < layout::kLargeCount; ++i) {
    buttons << makeImageButton(this, QString::fromUtf8(kButtons[i].name), layout::largeButton(i), {},
                               QString::fromUtf8(kButtons[i].caption));
    setKeys(*buttons.back(), QKeySequence(Qt::ALT | (Qt::Key_1 + i)));
    markKeepClear(*buttons.back());
  }
  GameScreenActions& a = context_.actions;
  connect(buttons[0], &QAbstractButton::clicked, this, [this, &a] { toggle(WindowId::Bag, a.bag); });
  connect(buttons[1], &QAbstractButton::clicked, this, [this, &a] {
    toggle(WindowId::Cultivation, a.cultivation);
    update();
  });
  connect(buttons[2], &QAbstractButton::clicked, this, [this, &a] { toggle(WindowId::Skills, a.skills); });
  connect(buttons[3], &QAbstractButton::clicked, this, [this, &a] {
    if (!a.sect) return;
    hideMessageArea();
    toggle(WindowId::Sect, a.sect);
  });
  connect(buttons[4], &QAbstractButton::clicked, this, [this, &a] { toggle(WindowId::Team, a.team); });
  connect(buttons[5], &QAbstractButton::clicked, this, [this, &a] {
    if (!a.residence) return;
    open(a.residence);
    hideMessageArea();
  });
}

void GameScreen::buildAutoDungeon() {
  autoDungeonPanel_ = makePanel(this, QStringLiteral("分组框_自动副本"), kAutoDungeonPanel);
  dungeonChoice_ = makeDropDown(autoDungeonPanel_, QStringLiteral("组合框_选择副本"), {8, 6, 148, 28});
  for (std::string_view dungeon : kAutoDungeons) dungeonChoice_->addItem(toQString(dungeon));
  // No place until the player picks one.
  dungeonChoice_->setCurrentIndex(-1);
  autoDungeon_ =
      makeCheckBox(autoDungeonPanel_, QStringLiteral("选择框_自动副本"), QStringLiteral("自动副本"), {8, 38, 148, 28});
  connect(autoDungeon_, &QCheckBox::clicked, this, &GameScreen::autoDungeonClicked);
  autoDungeonPanel_->hide();
}

void GameScreen::buildDailyTasks() {
  dailyTasks_ = makePanel(this, QStringLiteral("分组框_每日任务"), kDailyTaskPanel);
  makeLabel(dailyTasks_, QStringLiteral("标签_任务展示"),
            QStringLiteral("今日修行\n\n静坐修炼一个时辰\n\n历练副本一次\n\n强化法宝一次\n\n"
                           "炼制丹药一枚\n\n演武擂台一战\n\n宗门效力一次"),
            {14, 6, 220, 288});
  for (int i = 0; i < 6; ++i) {
    makeButton(dailyTasks_, QStringLiteral("按钮_领取%1").arg(i + 1), QStringLiteral("领取"),
               {250, 46 + i * 42, 96, 30});
  }
  dailyTasks_->hide();
}

void GameScreen::openChatRoom(const QString& address) {
  chatAddress_ = address;
  if (context_.webPages) {
    messages_.setChatView(context_.webPages(messages_.chatPanel(), QStringLiteral("浏览框_闲云聊天室"),
                                            messages_.chatViewGeometry(), address));
  }
  messages_.show(MessageElement::ChatRoom);
}

void GameScreen::switchMessageArea(MessageElement element) {
  context_.windows.close(WindowId::WorldMap);
  messages_.show(element);
}

void GameScreen::hideMessageArea() {
  messages_.show(MessageElement::None);
  closeOverlayWindows(context_.windows);
}

void GameScreen::setFunctionBarShown(bool shown) { functionBar_->setVisible(shown); }

void GameScreen::setStatusLine(const QString& text) {
  statusLine_->setText(text);
  statusPanel_->setVisible(!text.isEmpty());
}

void GameScreen::showHeader(const HeaderView& view) {
  header_.show(view);
  premiumButton_->setVisible(view.showPremium);
}

bool GameScreen::autoDungeonTicked() const { return autoDungeon_->isChecked(); }

void GameScreen::closeEvent(QCloseEvent* event) {
  // The player cannot close the hub; only the sign-off does.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  Form::closeEvent(event);
}

void GameScreen::toggle(WindowId id, const WindowOpener& open) {
  if (context_.windows.isOpen(id)) {
    context_.windows.close(id);
    return;
  }
  if (open) open(this);
}

void GameScreen::open(const WindowOpener& open) {
  if (open) open(this);
}

void GameScreen::openService() {
  if (!context_.actions.service) return;
  context_.actions.service(this, QStringLiteral("百晓通"));
  hideMessageArea();
}

void GameScreen::openActivityPage() {
  if (!context_.actions.activityPage) return;
  open(context_.actions.activityPage);
  hideMessageArea();
}

void GameScreen::enterTown() {
  if (townEntryRefused(context_.status.evil)) {
    context_.boxes.infoBox(this, toQString(kTownGuardTitle), toQString(kTownGuardText));
    return;
  }
  if (!context_.actions.town) return;
  open(context_.actions.town);
  hideMessageArea();
}

void GameScreen::openWorldMap() {
  if (!context_.actions.worldMap) return;
  open(context_.actions.worldMap);
  context_.mainWindow.switchBackdrop(QString::fromUtf8(kMapBackdrop), kWorldMapCloudLevel, false, false);
  hideMessageArea();
}

void GameScreen::autoDungeonClicked(bool ticked) {
  const AutoDungeonState state = qinglan::autoDungeonClicked(ticked, dungeonChoice_->currentText().toStdString());
  autoDungeon_->setChecked(state.ticked);
  dungeonTimer_->setPeriod(state.timerRunning ? kAutoDungeonPeriodMs : 0);
}

void GameScreen::dungeonTick() {
  dungeonTimer_->stop();
  context_.activity.place = dungeonChoice_->currentText().toStdString();
  context_.sender.sendDungeonState(context_.activity.place);
}

void GameScreen::noticeTick() {
  noticeTimer_->stop();
  // Taken out before the box opens: a notice arriving while it is open
  // starts the timer again and is shown next.
  if (auto notice = takePendingNotice(context_.pendingNotice))
    context_.boxes.infoBox(this, QString::fromStdString(notice->title), QString::fromStdString(notice->text));
}

void GameScreen::askRestart() {
  if (context_.boxes.infoBox(this, toQString(kRestartTitle), toQString(kRestartText), toQString(kRestartButtons)) != 0)
    return;
  if (context_.actions.restart) context_.actions.restart();
}

void GameScreen::openGuide() {
  if (!isWebAddress(context_.guidePage) || !context_.actions.openInBrowser) return;
  context_.actions.openInBrowser(QString::fromStdString(context_.guidePage));
}

void GameScreen::readBattleRecord(int row) {
  const FeedRowStore& rows = messages_.misc().rows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  const FeedRow& entry = rows.at(static_cast<std::size_t>(row));
  if (auto report = battleRecordForRow(context_.dataDir, entry.kind, entry.time))
    context_.boxes.infoBox(this, QStringLiteral("战斗"), QString::fromStdString(*report));
}

}  // namespace qinglan
