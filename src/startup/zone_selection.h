#pragma once
// Fetching the zone directory and checking the chosen zone before the
// session connects to it. The login window shows the results; this file
// sees it only through ZoneView, and every ZoneView call goes through the
// UI hand-over, so the fetch can run on a worker thread.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui_hand_over.h"
#include "startup/http_access.h"
#include "startup/zone_directory.h"

namespace qinglan {

// The login window's zone controls. Called on the UI thread only.
class ZoneView {
 public:
  virtual ~ZoneView() = default;
  virtual void setAnnouncement(const std::string& text) = 0;    // 标签_公告
  virtual void setZoneStatus(const std::string& text) = 0;      // 标签_大区状态
  virtual void setConnectionInfo(const std::string& text) = 0;  // 标签_连接信息
  virtual void addZoneName(const std::string& name) = 0;        // 组合框_选择大区's list
  virtual std::string zoneText() const = 0;                     // 组合框_选择大区's text
  virtual void setZoneText(const std::string& name) = 0;
  virtual void showRetryButton(const std::string& caption) = 0;  // 按钮_重试与更新, "重试" or "更新"
  virtual void hideRetryButton() = 0;
  virtual void hideSignInButtons() = 0;  // 按钮_登录 and 按钮_注册
};

// The server session as the zone selection drives it, with ConnectionState.
// Called from the fetch thread or the UI thread.
class ZoneSession {
 public:
  virtual ~ZoneSession() = default;
  virtual bool connectionState() const = 0;
  virtual void setConnectionState(bool connected) = 0;
  // A connect asked for right after disconnectZone must start once that
  // close has been handled, without the caller waiting for it.
  virtual void connectZone(const std::string& host, int port) = 0;
  virtual void disconnectZone() = 0;
};

// The 服务 hosts of the web resources.
struct ServiceHosts {
  std::string webApi;  // 网站API: zone list, announcement
  std::string maker;   // 官网: system data of 闲云一区
  std::string test;    // 测试网站: system data of 体验服
};

// What the zone check compares with the server's values.
struct ClientBuild {
  std::string version;  // the client version
  std::string digest;   // md5Hex of the running program file
};

// Everything the fetch and the check work on; the window owns the pieces.
struct ZoneContext {
  ZoneDirectory& directory;
  ZoneView& view;
  ZoneSession& session;
  ClientBuild build;
  bool environmentAllows = true;  // the environment check's answer
};

inline constexpr std::string_view kDefaultZone = "闲云一区";
inline constexpr std::string_view kRetryCaption = "重试";
inline constexpr std::string_view kUpdateCaption = "更新";
inline constexpr std::string_view kZoneReady = "初始化完成";

// The system-data page of a zone: 体验服 on the test host, 闲云一区 on the
// maker's host, none for any other zone.
std::string systemDataUrl(const ServiceHosts& hosts, std::string_view zoneName);

// What the check of one zone decided.
struct ZoneVerdict {
  std::string status;                       // for 标签_连接信息
  std::optional<std::string> retryCaption;  // show 按钮_重试与更新 with this caption
  bool connect = false;
};
ZoneVerdict judgeZone(const ZoneEntry& zone, const ClientBuild& build, bool environmentAllows);

// 标签_大区状态 for a listed zone: versions on the first line, state on the second.
std::string zoneStatusText(const ZoneEntry& zone, std::string_view clientVersion);

// What the handshake appends to 标签_大区状态: whole milliseconds, truncated.
std::string latencyText(std::chrono::nanoseconds latency);

// Downloads announcement, zone list and system data on the calling (worker)
// thread, fills the directory and the view, then runs selectZone. `ui`
// carries every view call to the UI thread and waits for it.
void fetchZoneDirectory(const ServiceHosts& hosts, ZoneContext& context, UiHandOver& ui, const WebLimits& web = {});

// Checks the zone named by the zone box and connects to it when it passes.
// On the UI thread pass an InlineHandOver.
void selectZone(ZoneContext& context, UiHandOver& ui);

}  // namespace qinglan
