#pragma once
// The sign-off: back to the login window, every feature window closed, and
// the reason shown with the date and time. Also what a lost connection does.

#include <QString>
#include <chrono>
#include <functional>
#include <string>

#include "core/clock.h"
#include "core/server_session.h"
#include "ui/delay.h"

namespace qinglan {

class WindowRegistry;

// "2024年3月5日12时3分4秒"; trailing zero parts are left out, so exactly
// midnight shows the date alone.
std::string signOffTimeText(const DateTime& at);

// The text of 标签_连接信息 after a sign-off: the reason, a blank line,
// "时间：" and the date and time.
QString signOffNotice(const QString& reason, const DateTime& at);

struct SignOffContext {
  WindowRegistry& windows;
  std::function<void()> reopenLogin;  // NextScreen = login and the load timer at 1 ms
  Delay delay;
  const Clock& clock;
};

// Runs on the UI thread; waits twice for a second while events go on.
void runSignOff(const SignOffContext& context, const QString& reason);

// The handler of 标签_断开调用: a refused connect only updates the login
// window's texts; any other end of the connection signs off.
void handleConnectionClosed(const SignOffContext& context, const CloseInfo& info);

// The handshake's effect, when the login window is open: connected, the
// latency (latencyText of the zone selection) after the zone state, and the
// sign-in buttons shown.
void handleHandshake(WindowRegistry& windows, bool& connected, std::chrono::nanoseconds latency);

}  // namespace qinglan
