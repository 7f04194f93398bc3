#pragma once
// The item grid: cells with a picture, a short text (a count) and a slot
// number, in a model/view list so a thousand cells stay cheap. Reports the
// cell under the pointer as it enters, leaves and is clicked. The keyboard
// does the same: the arrow keys move through the cells as the pointer
// would, Space clicks, and the Menu key or Shift+F10 opens the cell's menu.

#include <QAbstractListModel>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <vector>

namespace qinglan {

struct IconCell {
  QImage picture;
  QString text;
  int slot = 0;       // the slot number the window keeps with the cell (bag id, ...)
  QString name = {};  // what assistive technology says of it (the item's name)
};

class IconListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { SlotRole = Qt::UserRole + 1, PixmapRole };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int add(IconCell cell);
  void setCell(int index, IconCell cell);
  void clear();
  const IconCell& cell(int index) const { return cells_[static_cast<std::size_t>(index)].cell; }

 private:
  struct Entry {
    IconCell cell;
    QPixmap pixmap;
  };
  std::vector<Entry> cells_;
};

class IconList : public QListView {
  Q_OBJECT
 public:
  explicit IconList(QWidget* parent = nullptr);

  void setCellSize(QSize size);
  QSize cellSize() const { return cellSize_; }

  int addCell(IconCell cell) { return model_.add(std::move(cell)); }
  void setCell(int index, IconCell cell) { model_.setCell(index, std::move(cell)); }
  void clearCells() { model_.clear(); }
  int cellCount() const { return model_.rowCount(); }
  const IconCell& cell(int index) const { return model_.cell(index); }

  // The cell at a point in the list's own coordinates, or -1.
  int cellAt(const QPoint& pos) const;
  // The cell the pointer is over, or -1.
  int hoveredCell() const { return hovered_; }

 signals:
  void cellClicked(int index);
  void cellDoubleClicked(int index);
  void cellRightClicked(int index, const QPoint& globalPos);
  void cellEntered(int index);
  // The pointer left the cell it was over (to another cell, a gap or out).
  void cellLeft(int index);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void hoverTo(int index);

  IconListModel model_;
  QSize cellSize_{50, 50};
  int hovered_ = -1;
};

}  // namespace qinglan
