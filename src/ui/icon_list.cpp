#include "ui/icon_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/skin.h"

namespace qinglan {

int IconListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

QVariant IconListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Entry& entry = cells_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return entry.cell.text;
    case Qt::AccessibleTextRole:
      if (entry.cell.name.isEmpty()) return entry.cell.text;
      return entry.cell.text.isEmpty() ? entry.cell.name : entry.cell.name + QStringLiteral(" ") + entry.cell.text;
    case SlotRole: return entry.cell.slot;
    case PixmapRole: return entry.pixmap;
    default: return {};
  }
}

int IconListModel::add(IconCell cell) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  QPixmap pixmap = cell.picture.isNull() ? QPixmap() : QPixmap::fromImage(cell.picture);
  cells_.push_back({std::move(cell), std::move(pixmap)});
  endInsertRows();
  return row;
}

void IconListModel::setCell(int index, IconCell cell) {
  if (index < 0 || index >= rowCount()) return;
  Entry& entry = cells_[static_cast<std::size_t>(index)];
  entry.pixmap = cell.picture.isNull() ? QPixmap() : QPixmap::fromImage(cell.picture);
  entry.cell = std::move(cell);
  emit dataChanged(this->index(index), this->index(index));
}

void IconListModel::clear() {
  if (cells_.empty()) return;
  beginResetModel();
  cells_.clear();
  endResetModel();
}

namespace {

// A cell: dark slot with a thin rim, the picture inset, the text with a
// shadow so counts read on any icon. A cell taller than wide keeps the
// picture square at its top and centres the text under it; a square cell
// puts the text in its bottom right corner.
class IconCellDelegate : public QStyledItemDelegate {
 public:
  IconCellDelegate(const IconList& list) : QStyledItemDelegate(const_cast<IconList*>(&list)), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return list_.cellSize(); }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    const bool hovered = index.row() == list_.hoveredCell();
    // The keyboard's cell wears the kit's focus ring.
    const bool focused = list_.hasFocus() && index == list_.currentIndex();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(
        QPen(toColor(focused ? palette::kGold : (hovered ? palette::kJadeLight : palette::kInkMist)), focused ? 2 : 1));
    p->setBrush(toColor(palette::kInk, 190));
    p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const bool textBelow = r.height() >= r.width() + 12;
    const QRect pictureRect = textBelow ? QRect(r.topLeft(), QSize(r.width(), r.width())) : r;
    const QPixmap pixmap = index.data(IconListModel::PixmapRole).value<QPixmap>();
    if (!pixmap.isNull()) {
      p->setRenderHint(QPainter::SmoothPixmapTransform);
      p->drawPixmap(pictureRect.adjusted(3, 3, -3, -3), pixmap);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      p->setFont(uiFont(12, true));
      const QRect textRect =
          textBelow ? QRect(r.left() + 2, pictureRect.bottom(), r.width() - 4, r.bottom() - pictureRect.bottom())
                    : r.adjusted(2, 2, -4, -2);
      const auto align = static_cast<int>(textBelow ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignBottom);
      const QString shown = p->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
      p->setPen(toColor(palette::kInk));
      p->drawText(textRect.translated(1, 1), align, shown);
      p->setPen(toColor(palette::kTextLight));
      p->drawText(textRect, align, shown);
    }
    p->restore();
  }

 private:
  const IconList& list_;
};

}  // namespace

IconList::IconList(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  setItemDelegate(new IconCellDelegate(*this));
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setSpacing(0);
  setGridSize(cellSize_);
  setFocusPolicy(Qt::TabFocus);  // reached by Tab; a click leaves the focus (and its ring) where it was
}

void IconList::setCellSize(QSize size) {
  cellSize_ = size;
  setGridSize(size);
  doItemsLayout();
}

int IconList::cellAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  return index.isValid() ? index.row() : -1;
}

void IconList::hoverTo(int index) {
  if (index == hovered_) return;
  const int previous = hovered_;
  hovered_ = index;
  viewport()->update();
  if (previous >= 0) emit cellLeft(previous);
  if (index >= 0) emit cellEntered(index);
}

void IconList::mouseMoveEvent(QMouseEvent* event) {
  hoverTo(cellAt(event->position().toPoint()));
  QListView::mouseMoveEvent(event);
}

bool IconList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) hoverTo(-1);
  return QListView::viewportEvent(event);
}

void IconList::mouseReleaseEvent(QMouseEvent* event) {
  const int index = cellAt(event->position().toPoint());
  QListView::mouseReleaseEvent(event);
  if (index < 0) return;
  if (event->button() == Qt::LeftButton) emit cellClicked(index);
  if (event->button() == Qt::RightButton) emit cellRightClicked(index, event->globalPosition().toPoint());
}

void IconList::mouseDoubleClickEvent(QMouseEvent* event) {
  const int index = cellAt(event->position().toPoint());
  QListView::mouseDoubleClickEvent(event);
  if (index >= 0 && event->button() == Qt::LeftButton) emit cellDoubleClicked(index);
}

void IconList::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  const bool menu =
      event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (current.isValid() && menu) {
    emit cellRightClicked(current.row(), viewport()->mapToGlobal(visualRect(current).center()));
    return;
  }
  if (current.isValid() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    emit cellClicked(current.row());
    return;
  }
  QListView::keyPressEvent(event);
  // A cell reached by the keyboard shows what a pointer over it shows.
  if (currentIndex() != current && currentIndex().isValid()) hoverTo(currentIndex().row());
}

void IconList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  if (!underMouse()) hoverTo(-1);
}

}  // namespace qinglan
