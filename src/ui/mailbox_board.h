#pragma once
// The mailboxes: one handler per mailbox, filled in by the windows' folders.
// Posting runs the handler on the calling (UI) thread; a mailbox without a
// handler takes the post and does nothing.

#include <array>
#include <functional>

#include "core/protocol_names.h"

namespace qinglan {

class MailboxBoard {
 public:
  using Handler = std::function<void()>;

  void setHandler(Mailbox box, Handler handler) { handlers_[index(box)] = std::move(handler); }
  bool hasHandler(Mailbox box) const { return static_cast<bool>(handlers_[index(box)]); }
  void post(Mailbox box) const {
    // A copy, so a handler may replace itself while it runs.
    if (Handler handler = handlers_[index(box)]) handler();
  }

 private:
  static std::size_t index(Mailbox box) { return static_cast<std::size_t>(box); }
  std::array<Handler, kMailboxCount> handlers_;
};

}  // namespace qinglan
