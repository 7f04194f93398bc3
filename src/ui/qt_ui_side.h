#pragma once
// The UI side the message router talks to: open windows from the registry,
// mailboxes from the board, the two timers and the handlers of the messages
// that act on a window directly, each registered by the folder that owns it.

#include <array>
#include <functional>
#include <string>

#include "core/message_router.h"
#include "ui/mailbox_board.h"
#include "ui/window_registry.h"

namespace qinglan {

class QtUiSide final : public UiSide {
 public:
  using DirectHandler = std::function<void(const std::string& data)>;

  QtUiSide(MailboxBoard& board, WindowRegistry& windows) : board_(board), windows_(windows) {}

  void setNoticeTimerStarter(std::function<void()> start) { startNotice_ = std::move(start); }
  void setDungeonCheckTimerStarter(std::function<void()> start) { startDungeonCheck_ = std::move(start); }
  // For 连接, 注册, 登录, 下线 and 新建角色; a kind without a handler is dropped.
  void setDirectHandler(MessageKind kind, DirectHandler handler) {
    direct_[static_cast<std::size_t>(kind)] = std::move(handler);
  }

  bool isOpen(WindowId window) const override { return windows_.isOpen(window); }
  void post(Mailbox box) override { board_.post(box); }
  void startNoticeTimer() override {
    if (startNotice_) startNotice_();
  }
  void startDungeonCheckTimer() override {
    if (startDungeonCheck_) startDungeonCheck_();
  }
  void direct(MessageKind kind, const std::string& data) override {
    if (DirectHandler handler = direct_[static_cast<std::size_t>(kind)]) handler(data);
  }

 private:
  MailboxBoard& board_;
  WindowRegistry& windows_;
  std::function<void()> startNotice_;
  std::function<void()> startDungeonCheck_;
  std::array<DirectHandler, kMessageKindCount> direct_;
};

}  // namespace qinglan
