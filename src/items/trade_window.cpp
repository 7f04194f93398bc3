#include "items/trade_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/icon_list.h"
#include "ui/image_decode.h"
#include "ui/picture_box.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr QSize kCell{58, 76};
constexpr QRect kPartnerPanel{14, 44, 372, 150};
constexpr QRect kOwnPanel{14, 204, 372, 150};
constexpr QRect kBagPanel{400, 44, 386, 440};
constexpr QRect kQuantityPanel{470, 200, 250, 130};
constexpr QRect kWaitingPanel{40, 364, 320, 50};
const QString kTitle = QStringLiteral("交易");
const QString kRules = QStringLiteral(
    "先右键需要交易的物品，添加到左侧交易栏。\n（单次交易最多支持五个物品。添加后不可修改）\n"
    "添加物品完成后点击确认，对方将看到交易物品的信息。\n"
    "当双方都点击确认后将显示交易按钮，双方全部点击交易按钮后，交易完成。");

// One side's places: its name, its five cells and its stones.
IconList* buildSide(QWidget* window, const QRect& area, const QString& nameLabel, const QString& name,
                    const QString& listName, const QString& captionName, const QString& stonesName, QLabel** stones) {
  QFrame* panel = makePanel(window, {}, area);
  makeLabel(panel, nameLabel, name, {12, 8, area.width() - 24, 24});
  IconList* list = makeIconList(panel, listName, {12, 36, area.width() - 24, kCell.height() + 8}, kCell);
  makeLabel(panel, captionName, QStringLiteral("灵石："), {12, area.height() - 32, 48, 24});
  *stones = makeLabel(panel, stonesName, QStringLiteral("0"), {60, area.height() - 32, 200, 24});
  return list;
}

}  // namespace

TradeWindow::TradeWindow(QWidget* owner, WindowRegistry* registry, const ItemViewServices& services,
                         const QString& partnerName, const QString& ownName)
    : Form(QStringLiteral("背包"), WindowId::Trade, owner, registry, Look::Card),
      services_(services),
      hover_(this, services.tooltip, services.pendingTooltip),
      offer_(emptySlotContainer(kTradePlaces, true)) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  buildControls();
  findChild<QLabel*>(QStringLiteral("标签_对方道号"))->setText(partnerName);
  findChild<QLabel*>(QStringLiteral("标签_我方道号"))->setText(ownName);
  placeOnClient();
  requestBag(services_.sender);
}

TradeWindow::~TradeWindow() {
  for (IconList* list : {partnerList_, ownList_, bagList_}) list->disconnect(this);
}

void TradeWindow::buildControls() {
  // A scene of its own behind the panels: the market where the two meet.
  auto* backdrop = makePictureBox(this, {}, rect());
  backdrop->setPicture(loadResourceImage(
      services_.resources.runDir(), QStringLiteral("资源/背景/%1.jpg").arg(QString::fromUtf8(layout::kTradeBackdrop))));
  auto* body = makePanel(this, {}, kBody);
  makeTitleLabel(body, QStringLiteral("交易"), {0, 8, kBody.width(), 28});
  partnerList_ =
      buildSide(body, kPartnerPanel, QStringLiteral("标签_对方道号"), {}, QStringLiteral("图标列表框_对方交易栏信息"),
                QStringLiteral("标签_灵石3"), QStringLiteral("标签_对方灵石"), &partnerStones_);
  ownList_ =
      buildSide(body, kOwnPanel, QStringLiteral("标签_我方道号"), {}, QStringLiteral("图标列表框_我方交易栏信息"),
                QStringLiteral("标签_灵石5"), QStringLiteral("标签_我方灵石"), &ownStones_);

  QFrame* bagPanel = makePanel(body, {}, kBagPanel);
  makeLabel(bagPanel, QStringLiteral("标签_灵石1"), QStringLiteral("灵石："), {12, 8, 48, 24});
  stonesHeld_ = makeLabel(bagPanel, QStringLiteral("标签_灵石"), QStringLiteral("获取中..."), {60, 8, 180, 24});
  offerStones_ = makeButton(bagPanel, QStringLiteral("按钮_交易灵石"), QStringLiteral("交易灵石"),
                            {kBagPanel.width() - 112, 4, 100, 32});
  bagList_ = makeIconList(bagPanel, QStringLiteral("图标列表框_背包"),
                          {8, 44, kBagPanel.width() - 16, kBagPanel.height() - 52}, kCell);

  confirm_ = makeButton(body, QStringLiteral("按钮_确认"), QStringLiteral("确认"), {80, 372, 110, 36});
  QPushButton* leaveButton = makeButton(body, QStringLiteral("按钮_离开"), QStringLiteral("离开"), {210, 372, 110, 36});
  waiting_ = makePanel(body, QStringLiteral("分组框_等待结算"), kWaitingPanel);
  QLabel* waitingText = makeLabel(waiting_, QStringLiteral("标签_内容1"), QStringLiteral("等待对方同意后服务器结算"),
                                  {0, 0, kWaitingPanel.width(), kWaitingPanel.height()});
  waitingText->setAlignment(Qt::AlignCenter);
  waiting_->hide();
  QLabel* rules = makeLabel(body, QStringLiteral("标签EX1"), kRules, {14, 420, 380, 130});
  rules->setWordWrap(true);
  rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  quantity_.emplace(body, QStringLiteral("分组框_交易_数量"), kQuantityPanel, [this] { confirmQuantity(); });

  connect(bagList_, &IconList::cellRightClicked, this, &TradeWindow::bagRightClicked);
  connect(offerStones_, &QPushButton::clicked, this, [this] {
    if (editing()) openQuantity(QuantityMode::Stones);
  });
  connect(confirm_, &QPushButton::clicked, this, &TradeWindow::confirmPressed);
  connect(leaveButton, &QPushButton::clicked, this, &TradeWindow::leave);
  auto hoverOn = [this](IconList* list, auto record) {
    connect(list, &IconList::cellEntered, this, [this, list, record](int index) {
      const ItemRecord shown = record(list->cell(index).slot);
      hover_.enterRecord(&shown, services_.catalogue);
    });
    connect(list, &IconList::cellLeft, this, [this] { hover_.leave(); });
  };
  hoverOn(bagList_, [this](int slot) {
    const ItemRecord* r = bagRecord(bag_, slot);
    return r ? *r : ItemRecord{};
  });
  hoverOn(ownList_, [this](int place) { return placeRecord(offer_, place); });
  hoverOn(partnerList_, [this](int place) { return placeRecord(partnerOffer_, place); });
}

bool TradeWindow::editing() const { return !confirm_->isHidden() && confirm_->text() == QStringLiteral("确认"); }

void TradeWindow::redraw(const BagSnapshot& snapshot) {
  bag_ = tradeBag(snapshot.bag);
  stones_ = std::string(snapshot.stones);
  bagList_->clearCells();
  RedrawIcons icons(services_.resources);
  for (const BagGrid::Cell& cell : bag_.cells) {
    bagList_->addCell({icons(cell.record.id, cell.record.kind), toQString(cell.record.count), cell.slot,
                       spokenItem(services_.catalogue, cell.record.id)});
  }
  stonesHeld_->setText(toQString(snapshot.stones));
}

void TradeWindow::bagRightClicked(int index, const QPoint& globalPos) {
  if (!editing()) return;
  selectedSlot_ = bagList_->cell(index).slot;
  if (services_.boxes.popupMenu(this, {QStringLiteral("添加")}, globalPos) != 0) return;
  openQuantity(QuantityMode::Item);
}

void TradeWindow::openQuantity(QuantityMode mode) {
  mode_ = mode;
  quantity_->open();
}

void TradeWindow::notice(std::string_view text) {
  services_.boxes.infoBox(this, kTitle, toQString(text), QStringLiteral("确认"));
}

void TradeWindow::confirmQuantity() {
  // A panel left open across 确认 changes nothing: the zone holds the offer
  // that was shown, and the screen must keep showing that one.
  if (!editing()) {
    quantity_->close();
    return;
  }
  const std::string typed = quantity_->typed();
  const std::optional<std::string_view> refusal =
      mode_ == QuantityMode::Item ? loadSlot(offer_, kTradePlaces, bag_, selectedSlot_, typed, kTradeNotices)
                                  : setOfferStones(offer_, typed, stones_);
  // The panel closes first: the notice's box may outlive the window.
  drawOwnSide();
  quantity_->close();
  if (refusal) notice(*refusal);
}

void TradeWindow::drawOwnSide() {
  ownList_->clearCells();
  for (int place : filledPlaces(offer_, kTradePlaces)) {
    const ItemRecord record = placeRecord(offer_, place);
    ownList_->addCell({itemIcon(services_, record.id, record.kind), toQString(record.count), place,
                       spokenItem(services_.catalogue, record.id)});
  }
  ownStones_->setText(toQString(offer_.text("灵石")));
}

void TradeWindow::showPartnerOffer(std::string_view offerText) {
  JsonDocument received;
  received.parse(offerText);
  partnerOffer_ = std::move(received);
  partnerOffered_ = true;
  partnerList_->clearCells();
  for (int place = 1; place <= kTradePlaces; ++place) {
    const ItemRecord record = placeRecord(partnerOffer_, place);
    if (record.isEmpty()) continue;
    partnerList_->addCell({itemIcon(services_, record.id, record.kind), toQString(record.count), place,
                           spokenItem(services_.catalogue, record.id)});
  }
  partnerStones_->setText(toQString(partnerOffer_.text("灵石")));
  // A new offer while settling undoes the settling: the player looks again
  // and presses 交易 for what is on the table now.
  if (confirm_->isHidden()) {
    waiting_->hide();
    confirm_->setText(QStringLiteral("交易"));
    confirm_->show();
  }
}

void TradeWindow::confirmPressed() {
  if (confirm_->text() == QStringLiteral("交易")) {
    if (services_.boxes.infoBox(this, kTitle, QStringLiteral("是否检查完毕交易内容？"),
                                QStringLiteral("确认&&我再看看")) != 0)
      return;
    services_.sender.sendBare("交易_结算");
    waiting_->show();
    confirm_->hide();
    return;
  }
  if (!editing()) return;
  const std::string offerText = offer_.toText();
  services_.sender.send("交易_确认", {offerText});
  offerStones_->hide();
  quantity_->close();
  // Settled before the box: what arrives while it is open finds the state.
  if (partnerOffered_) {
    confirm_->setText(QStringLiteral("交易"));
  } else {
    confirm_->hide();
    confirm_->setText({});
  }
  notice("交易内容已向对方展示，等等对方确认。");
}

void TradeWindow::leave() {
  services_.sender.sendBare("交易_退出");
  close();
}

}  // namespace qinglan
