#include "shell/message_area.h"

#include <QHeaderView>
#include <QStringList>

#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr int kListFontPixels = 14;

template <std::size_t N>
RowList* makeFeedList(QWidget* parent, const char* name, const QRect& geometry, const FeedColumn (&columns)[N]) {
  RowList* list = makeRowList(parent, QString::fromUtf8(name), geometry);
  const QFont font = uiFont(kListFontPixels);
  list->setFont(font);
  list->horizontalHeader()->setFont(font);
  std::vector<RowList::Column> listColumns;
  for (const FeedColumn& column : columns) {
    const Qt::Alignment align =
        column.align == ColumnAlign::Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    listColumns.push_back({toQString(column.title), column.width, align});
  }
  list->setColumns(listColumns);
  list->hide();
  return list;
}

}  // namespace

void FeedList::append(FeedRow row) {
  QStringList texts{QString::fromStdString(row.time)};
  if (withKind_) texts << QString::fromStdString(row.kind);
  texts << QString::fromStdString(row.text);
  const bool dropOldest = rows_.append(std::move(row));
  list_->insertRow(texts);
  list_->scrollToRow(-1);
  if (dropOldest) list_->removeFirstRow();
  list_->viewport()->update();
}

MessageArea::MessageArea(QWidget* parent, const QRect& geometry)
    : chatPanel_(makePanel(parent, QStringLiteral("分组框_聊天室"), geometry)),
      cultivation_(makeFeedList(parent, "超级列表框_修行消息", geometry, kCultivationColumns), false),
      misc_(makeFeedList(parent, "超级列表框_杂项消息", geometry, kMiscColumns), true) {}

void MessageArea::show(MessageElement element) {
  chatPanel_->setVisible(element == MessageElement::ChatRoom);
  cultivation_.widget()->setVisible(element == MessageElement::Cultivation);
  misc_.widget()->setVisible(element == MessageElement::Misc);
  if (element == MessageElement::Cultivation) cultivation_.widget()->raise();
  if (element == MessageElement::Misc) misc_.widget()->raise();
}

MessageElement MessageArea::shown() const {
  if (chatPanel_->isVisibleTo(chatPanel_->parentWidget())) return MessageElement::ChatRoom;
  if (cultivation_.widget()->isVisibleTo(chatPanel_->parentWidget())) return MessageElement::Cultivation;
  if (misc_.widget()->isVisibleTo(chatPanel_->parentWidget())) return MessageElement::Misc;
  return MessageElement::None;
}

void MessageArea::setChatView(QWidget* view) {
  if (chatView_) chatView_->deleteLater();
  // The page factory makes it in place: in the panel, at chatViewGeometry().
  chatView_ = view;
}

QRect MessageArea::chatViewGeometry() const { return chatPanel_->rect().adjusted(2, 2, -2, -2); }

}  // namespace qinglan
