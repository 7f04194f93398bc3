#include "ui/row_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "ui/accessibility.h"

namespace qinglan {

int textLines(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\n'))) + 1; }

int rowHeightFor(const QStringList& texts) {
  int lines = 1;
  for (const QString& text : texts) lines = std::max(lines, textLines(text));
  return lines * kRowLineHeight;
}

int RowListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::max<qsizetype>(1, titles_.size()));
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const QStringList& texts = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    if (index.column() >= texts.size()) return QString();
    QString text = texts[index.column()];
    text.remove(QLatin1Char('\r'));
    return text;
  }
  if (role == Qt::TextAlignmentRole) {
    const auto column = static_cast<std::size_t>(index.column());
    return QVariant::fromValue(column < alignments_.size() ? alignments_[column] : Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size()) return titles_[section];
  return {};
}

void RowListModel::setColumns(const QStringList& titles, std::vector<Qt::Alignment> alignments) {
  beginResetModel();
  titles_ = titles;
  alignments_ = std::move(alignments);
  endResetModel();
}

int RowListModel::insertRow(int at, QStringList texts) {
  if (at < 0 || at > rowCount()) at = rowCount();
  beginInsertRows({}, at, at);
  rows_.insert(rows_.begin() + at, std::move(texts));
  endInsertRows();
  return at;
}

void RowListModel::removeFirstRow() {
  if (rows_.empty()) return;
  beginRemoveRows({}, 0, 0);
  rows_.pop_front();
  endRemoveRows();
}

void RowListModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

RowList::RowList(QWidget* parent) : QTableView(parent) {
  setModel(&model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowLineHeight);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { emit rowClicked(i.row()); });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit rowDoubleClicked(i.row()); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) emit rowRightClicked(index.row(), viewport()->mapToGlobal(pos));
  });
}

void RowList::setColumns(const std::vector<Column>& columns) {
  QStringList titles;
  std::vector<Qt::Alignment> alignments;
  for (const auto& column : columns) {
    titles << column.title;
    alignments.push_back(column.alignment);
  }
  model_.setColumns(titles, std::move(alignments));
  for (std::size_t i = 0; i < columns.size(); ++i)
    horizontalHeader()->resizeSection(static_cast<int>(i), columns[i].width);
}

void RowList::setHeaderShown(bool shown) { horizontalHeader()->setVisible(shown); }

int RowList::insertRow(const QStringList& texts, int at) {
  const int row = model_.insertRow(at, texts);
  const int height = rowHeightFor(texts);
  if (height != kRowLineHeight) verticalHeader()->resizeSection(row, height);
  // A new row is read out where the player may not be looking.
  announce(*this, texts.join(QLatin1Char(' ')));
  return row;
}

void RowList::removeFirstRow() { model_.removeFirstRow(); }

void RowList::clearRows() { model_.clear(); }

QString RowList::text(int row, int column) const {
  if (row < 0 || row >= rowCount()) return {};
  const QStringList& texts = model_.row(row);
  return column >= 0 && column < texts.size() ? texts[column] : QString();
}

void RowList::scrollToRow(int row) {
  if (rowCount() == 0) return;
  // A row given by number keeps its identity while rows come and go until
  // the scroll; "the last row" is the last one then.
  pendingScroll_ = row >= 0 && row < rowCount() ? QPersistentModelIndex(model_.index(row, 0)) : QPersistentModelIndex();
  if (scrollQueued_) return;
  // Once per pass of the event loop, however many rows arrived: the scroll
  // has to lay out every row first.
  scrollQueued_ = true;
  QMetaObject::invokeMethod(
      this, [this] { scrollNow(); }, Qt::QueuedConnection);
}

void RowList::scrollNow() {
  scrollQueued_ = false;
  if (rowCount() == 0) return;
  const QModelIndex target = pendingScroll_.isValid() ? QModelIndex(pendingScroll_) : model_.index(rowCount() - 1, 0);
  // Rows added just now are not laid out yet; the scroll range must know them.
  executeDelayedItemsLayout();
  updateGeometries();
  scrollTo(target, QAbstractItemView::EnsureVisible);
}

}  // namespace qinglan
