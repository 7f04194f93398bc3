#pragma once
// What each incoming message does: the window it needs open, what it stores
// and which mailbox or timer it wakes. Runs on the UI thread.

#include <string>

#include "core/inbound_slots.h"
#include "core/protocol_names.h"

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
  virtual void handle(MessageKind kind, const std::string& data) = 0;
};

class MessageRouter final : public MessageHandler {
 public:
  MessageRouter(InboundSlots& inbound, PendingNotice& notice, UiSide& ui) : slots_(inbound), notice_(notice), ui_(ui) {}
  void handle(MessageKind kind, const std::string& data) override;

 private:
  void store(std::string& slot, const std::string& data, Mailbox box);
  void notice(const char* title, const std::string& data);

  InboundSlots& slots_;
  PendingNotice& notice_;
  UiSide& ui_;
};

}  // namespace qinglan
