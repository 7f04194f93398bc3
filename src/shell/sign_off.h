#pragma once
// The sign-off: back to the login window, every feature window closed, and
// the reason shown with the date and time. Also what a lost connection does.

#include <QString>
#include <chrono>
#include <functional>
#include <string>

#include "core/server_session.h"
#include "protocol/clock.h"
#include "ui/delay.h"

class QWidget;

namespace qinglan {

class WindowRegistry;

// "2024年3月5日12时3分4秒"; trailing zero parts are left out, so exactly
// midnight shows the date alone.
std::string signOffTimeText(const DateTime& at);

// The text of 标签_连接信息 after a sign-off: the reason, a blank line,
// "时间：" and the date and time.
QString signOffNotice(const QString& reason, const DateTime& at);

// How long a text on 标签_连接信息 of the login window stays.
enum class NoticeKind {
  Passing,  // until the next text
  SignOff,  // a sign-off's reason: until the player acts on the window
};

// Writes 标签_连接信息 of the open login window, if any. While the label
// holds a sign-off's reason, a passing text (the zone check's progress, the
// zone's greeting, the close of the client's own reconnect) leaves it.
void showLoginNotice(WindowRegistry& windows, const QString& text, NoticeKind kind);
// Whether this login window's 标签_连接信息 still holds a sign-off's reason.
bool holdsSignOffNotice(const QWidget* login);
// The player acted on the window: its label takes passing texts again.
void releaseSignOffNotice(QWidget* login);

struct SignOffContext {
  WindowRegistry& windows;
  std::function<void()> reopenLogin;  // NextScreen = login and the load timer at 1 ms
  Delay delay;
  const Clock& clock;
  // Opens the login window at once if the load timer has not yet: on a busy
  // machine it may not have fired in the two seconds, and a reason shown on
  // no window would be lost to the new window's greeting.
  std::function<void()> openLoginNow;
};

// Runs on the UI thread; waits twice for a second while events go on.
void runSignOff(const SignOffContext& context, const QString& reason, NoticeKind kind = NoticeKind::SignOff);

// The handler of 标签_断开调用: a refused connect only updates the login
// window's texts; any other end of the connection signs off. The end of the
// client's own stop (the zone picked again, which the reopened login window
// does after a sign-off) shows a passing notice, so that the reason of the
// sign-off before it stays.
void handleConnectionClosed(const SignOffContext& context, const CloseInfo& info);

// The handshake's effect, when the login window is open: connected, the
// latency (latencyText of the zone selection) after the zone state, and the
// sign-in buttons shown.
void handleHandshake(WindowRegistry& windows, bool& connected, std::chrono::nanoseconds latency);

}  // namespace qinglan
