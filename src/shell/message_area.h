#pragma once
// The game screen's message area: the chat-room panel and the two message
// lists, all on the same rectangle, at most one of them shown. Each list
// keeps at most 1000 rows, dropping the oldest.

#include <QRect>
#include <QString>

#include "shell/message_feed.h"

class QFrame;
class QWidget;

namespace qinglan {

class RowList;

enum class MessageElement { None, ChatRoom, Cultivation, Misc };

// One message list: the widget and the rows it mirrors.
class FeedList {
 public:
  // withKind: the misc list's 类型 column between time and text.
  FeedList(RowList* list, bool withKind) : list_(list), withKind_(withKind) {}

  // Appends, scrolls it into view and drops the first row past the cap.
  void append(FeedRow row);
  const FeedRowStore& rows() const { return rows_; }
  RowList* widget() const { return list_; }

 private:
  RowList* list_;
  bool withKind_;
  FeedRowStore rows_;
};

class MessageArea {
 public:
  // Makes 分组框_聊天室 and the two lists (hidden, on the panel's
  // rectangle) inside parent.
  MessageArea(QWidget* parent, const QRect& geometry);

  // Shows the one element, hides the other two; None hides all three.
  void show(MessageElement element);
  MessageElement shown() const;

  // The browser inside the chat-room panel, made there by the page factory;
  // the panel replaces an earlier one.
  void setChatView(QWidget* view);
  QWidget* chatView() const { return chatView_; }
  QFrame* chatPanel() const { return chatPanel_; }
  // The chat page's area inside the panel.
  QRect chatViewGeometry() const;

  FeedList& cultivation() { return cultivation_; }
  FeedList& misc() { return misc_; }

 private:
  QFrame* chatPanel_;
  QWidget* chatView_ = nullptr;
  FeedList cultivation_;
  FeedList misc_;
};

}  // namespace qinglan
