#pragma once
// What each incoming message does: the window it needs open, what it stores
// and which mailbox or timer it wakes. Runs on the UI thread.

#include <string>

#include "core/inbound_slots.h"
#include "core/protocol_names.h"
#include "protocol/json_document.h"

namespace qinglan {

// The UI side as the router sees it. The client implements it over its
// windows; tests implement it with a recorder.
class UiSide {
 public:
  virtual ~UiSide() = default;
  virtual bool isOpen(WindowId window) const = 0;
  virtual void post(Mailbox box) = 0;
  // The game screen's 时钟_信息框 at 10 ms.
  virtual void startNoticeTimer() = 0;
  // The main window's 时钟_副本验证 at 1000 ms.
  virtual void startDungeonCheckTimer() = 0;
  // Messages acted on by a window directly: 连接, 注册, 登录, 下线, 新建角色.
  virtual void direct(MessageKind kind, const std::string& data) = 0;
};

class MessageHandler {
 public:
  virtual ~MessageHandler() = default;
  // 数据 as text: a string as it is, an object or array as compact JSON.
  virtual void handle(MessageKind kind, const std::string& data) = 0;
  // 数据 as the dispatcher parsed it (the document's root), which the handler
  // may keep; by default handled as its text.
  virtual void handleParsed(MessageKind kind, JsonDocument&& data) { handle(kind, data.text({})); }
};

class MessageRouter final : public MessageHandler {
 public:
  MessageRouter(InboundSlots& inbound, PendingNotice& notice, UiSide& ui) : slots_(inbound), notice_(notice), ui_(ui) {}
  void handle(MessageKind kind, const std::string& data) override;
  // Keeps the parse in the slots and reads members straight from it.
  void handleParsed(MessageKind kind, JsonDocument&& data) override;

 private:
  void route(MessageKind kind, DataSlot data);
  void store(DataSlot& slot, DataSlot data, Mailbox box);
  void notice(const char* title, const DataSlot& data);

  InboundSlots& slots_;
  PendingNotice& notice_;
  UiSide& ui_;
};

}  // namespace qinglan
