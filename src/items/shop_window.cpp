#include "items/shop_window.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "items/item_catalogue.h"
#include "items/item_view_services.h"
#include "items/quantity_prompt.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/resource_paths.h"
#include "ui/scene_layout.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/text_wrap.h"

namespace qinglan {
namespace {

constexpr QRect kShopDialogue = layout::kKeeperDialogue;
constexpr QSize kTabButton{104, 36};
constexpr QSize kShopCell{78, 98};
constexpr int kStoneSide = 120;

struct TabButton {
  ShopTab tab;
  const char* control;
  const char* caption;
};
constexpr TabButton kTabs[] = {
    {ShopTab::Shop, "超级按钮_商店", "商店"},
    {ShopTab::Trade, "超级按钮_交易", "交易"},
    {ShopTab::Stones, "超级按钮_赌石", "赌石"},
};

// A rough stone, greyer or greener by how much spirit it holds.
QImage stonePicture(int grade) {
  QImage image(QSize(kStoneSide, kStoneSide), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor rock = QColor(0x8a, 0x86, 0x7e).darker(100 + grade * 12);
  QPolygonF shape;
  const QPointF c(kStoneSide / 2.0, kStoneSide / 2.0 + 6);
  const double radii[] = {46, 40, 50, 38, 44, 48, 36, 42};
  for (int i = 0; i < 8; ++i) {
    const double angle = i * 3.14159265 / 4 + grade * 0.3;
    shape << c + QPointF(std::cos(angle) * radii[i], std::sin(angle) * radii[i] * 0.8);
  }
  QRadialGradient ground(c - QPointF(12, 14), 60);
  ground.setColorAt(0, rock.lighter(150));
  ground.setColorAt(1, rock);
  p.setBrush(ground);
  p.setPen(QPen(rock.darker(160), 2));
  p.drawPolygon(shape);
  // The spirit showing through: none, a wisp, a glow.
  if (grade > 0) {
    QRadialGradient spirit(c, 14.0 * grade + 6);
    spirit.setColorAt(0, toColor(palette::kJadeLight, 80 + grade * 60));
    spirit.setColorAt(1, toColor(palette::kJadeLight, 0));
    p.setBrush(spirit);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 14.0 * grade + 6, 14.0 * grade + 6);
  }
  return image;
}

QFrame* tabPanel(QWidget* window, const char* name, const char* title) {
  QFrame* panel = makePanel(window, QString::fromUtf8(name), ShopWindow::kTabPanel);
  makeTitleLabel(panel, QString::fromUtf8(title), {0, 8, panel->width(), 28});
  return panel;
}

}  // namespace

ShopWindow::ShopWindow(ShopContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("钱万宝"), WindowId::Shop, owner, context.windows, context.mainWindow),
      context_(std::move(context)) {
  auto* dialogue = makePanel(this, QStringLiteral("分组框_对话"), kShopDialogue);
  makeTitleLabel(dialogue, QStringLiteral("钱万宝"), {0, 8, kShopDialogue.width(), 28});
  content_ = makeLabel(dialogue, QStringLiteral("标签_内容"), {},
                       {16, 42, kShopDialogue.width() - 32, kShopDialogue.height() - 52});
  content_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  buildShop();
  tradePanel_ = tabPanel(this, "分组框_交易", "交易担保");
  buildStones();
  buildTabs();
  showTab(ShopTab::Shop);
}

void ShopWindow::buildTabs() {
  // Over the panel's right end: its left end lies under the header's health bar.
  const int count = static_cast<int>(std::size(kTabs));
  const int first = kTabPanel.right() + 1 - count * kTabButton.width() - (count - 1) * 8;
  for (int i = 0; i < count; ++i) {
    const TabButton& t = kTabs[i];
    const QRect at(QPoint(first + i * (kTabButton.width() + 8), kTabPanel.top() - kTabButton.height() - 6), kTabButton);
    ImageButton* button = makeImageButton(this, QString::fromUtf8(t.control), at, {}, QString::fromUtf8(t.caption));
    connect(button, &ImageButton::clicked, this, [this, tab = t.tab] { showTab(tab); });
  }
}

void ShopWindow::buildShop() {
  shopPanel_ = tabPanel(this, "分组框_商店", "钱记商行");
  grid_ = makeIconList(shopPanel_, QStringLiteral("图标列表框_商店"),
                       {10, 44, kTabPanel.width() - 20, kTabPanel.height() - 54}, kShopCell);
  connect(grid_, &IconList::cellClicked, this, &ShopWindow::cellClicked);
  connect(grid_, &IconList::cellRightClicked, this, &ShopWindow::cellRightClicked);
}

void ShopWindow::buildStones() {
  stonesPanel_ = tabPanel(this, "分组框_赌石", "赌石");
  const int gap = (kTabPanel.width() - 3 * kStoneSide) / 4;
  for (int i = 0; i < 3; ++i) {
    const GamblingStone& stone = kGamblingStones[i];
    const int left = gap + i * (kStoneSide + gap);
    makeImageButton(stonesPanel_, toQString(stone.control), {left, 70, kStoneSide, kStoneSide}, stonePicture(i));
    QLabel* text = makeLabel(stonesPanel_, QStringLiteral("标签_赌石%1").arg(i + 1), toQString(stone.text),
                             {left - 20, 70 + kStoneSide + 10, kStoneSide + 40, 52});
    text->setAlignment(Qt::AlignCenter);
  }
  makeLabel(stonesPanel_, QStringLiteral("标签_追加灵石"), QStringLiteral("追加灵石："), {gap, 300, 100, 34});
  makeEditBox(stonesPanel_, QStringLiteral("编辑框_追加灵石"), {gap + 100, 300, 200, 34});
}

void ShopWindow::open() {
  enterScene(toQString(kShopBackdrop), kShopCloudLevel);
  fillGrid();
}

void ShopWindow::showTab(ShopTab tab) {
  shopPanel_->setVisible(tab == ShopTab::Shop);
  tradePanel_->setVisible(tab == ShopTab::Trade);
  stonesPanel_->setVisible(tab == ShopTab::Stones);
  setWrappedText(*content_, toQString(shopTabLine(tab)));
  maskToControls(*this);
}

void ShopWindow::fillGrid() {
  // Once, from the list as the game screen's download left it: a list that
  // arrives later shows at the next opening.
  grid_->clearCells();
  cells_ = shopCells(*context_.prices.snapshot());
  RedrawIcons icons(context_.resources);
  for (const ShopCell& cell : cells_) {
    QImage picture = cell.icon ? icons.picture(*cell.icon) : QImage();
    grid_->addCell({std::move(picture), toQString(cell.caption), cell.data, spokenItem(context_.catalogue, cell.id)});
  }
}

void ShopWindow::cellClicked(int index) {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return;
  const ShopCell& cell = cells_[static_cast<std::size_t>(index)];
  // The price as the list has it now.
  setWrappedText(*content_,
                 toQString(shopItemText(context_.catalogue.definition(cell.id), context_.prices.priceOf(cell.id))));
}

void ShopWindow::cellRightClicked(int index, const QPoint& globalPos) {
  context_.prompter.state().shopItemId = std::to_string(grid_->cell(index).slot);
  const int chosen = context_.boxes.popupMenu(this, {toQString(kBuyEntry)}, globalPos);
  if (chosen != 0) return;
  context_.prompter.open(PromptMode::Buy, this);
}

}  // namespace qinglan
