#pragma once
// The message lists: rows of column texts, each row as tall as its tallest
// text (34 pixels per line), the oldest row removable from the top, and any
// row scrolled into view. A model/view table, so a thousand rows stay cheap.

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <deque>
#include <vector>

namespace qinglan {

inline constexpr int kRowLineHeight = 34;

// Lines of a cell text: line feeds plus one.
int textLines(const QString& text);
// Height of a row: 34 pixels per line of its tallest text.
int rowHeightFor(const QStringList& texts);

class RowListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setColumns(const QStringList& titles, std::vector<Qt::Alignment> alignments = {});
  int insertRow(int at, QStringList texts);
  void removeFirstRow();
  void clear();
  const QStringList& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

 private:
  QStringList titles_;
  std::vector<Qt::Alignment> alignments_;
  std::deque<QStringList> rows_;
};

class RowList : public QTableView {
  Q_OBJECT
 public:
  struct Column {
    QString title;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };

  explicit RowList(QWidget* parent = nullptr);

  void setColumns(const std::vector<Column>& columns);
  void setHeaderShown(bool shown);

  // Inserts a row before `at` (appends when at is -1 or past the end);
  // returns its index.
  int insertRow(const QStringList& texts, int at = -1);
  void removeFirstRow();
  void clearRows();
  int rowCount() const { return model_.rowCount(); }
  QString text(int row, int column) const;
  // Brings the row into view (the last row when row is -1) once control
  // returns to the event loop; several calls before then scroll once.
  void scrollToRow(int row);

 signals:
  void rowClicked(int row);
  void rowDoubleClicked(int row);
  void rowRightClicked(int row, const QPoint& globalPos);

 private:
  void scrollNow();

  RowListModel model_;
  QPersistentModelIndex pendingScroll_;
  bool scrollQueued_ = false;
};

}  // namespace qinglan
