#include "startup/zone_selection.h"

#include <cstdint>
#include <limits>

#include "protocol/text.h"

namespace qinglan {
namespace {

constexpr std::string_view kReading = "正在读取大区信息...";
constexpr std::string_view kSystemDataPath = "/yz.php?type=系统数据";
constexpr std::string_view kTestZone = "体验服";

// Runs fn on the UI thread; false when the UI side has shut down and did not
// run it.
template <class Fn>
bool onUi(UiHandOver& ui, Fn&& fn) {
  bool ran = false;
  ui.runOnUi([&] {
    fn();
    ran = true;
  });
  return ran;
}

// A port that is not a number, or out of range, is 0: the connect fails and
// the session reports it.
int portNumber(std::string_view text) {
  long long port = leadingInteger(text);
  return port >= 0 && port <= std::numeric_limits<std::uint16_t>::max() ? static_cast<int>(port) : 0;
}

}  // namespace

std::string systemDataUrl(const ServiceHosts& hosts, std::string_view zoneName) {
  if (zoneName == kTestZone) return hosts.test + std::string(kSystemDataPath);
  if (zoneName == kDefaultZone) return hosts.maker + std::string(kSystemDataPath);
  return {};
}

ZoneVerdict judgeZone(const ZoneEntry& zone, const ClientBuild& build, bool environmentAllows) {
  ZoneVerdict verdict;
  if (zone.publishedDigest == build.digest && zone.version == build.version) {
    if (zone.serviceState == "开启服务") {
      verdict.status = environmentAllows ? std::string(kZoneReady) : "本程序无法在此电脑运行 原因：0 非物理机";
    }
  } else {
    verdict.status = "本地程序与服务端程序不一致，请更新。";
    verdict.retryCaption = std::string(kUpdateCaption);
  }
  if (zone.serviceState == "关闭服务") {
    verdict.status = "服务器状态：已关闭。";
    verdict.retryCaption = std::string(kRetryCaption);
  } else if (zone.serviceState == "维护服务") {
    verdict.status = "服务器状态：维护中。";
    verdict.retryCaption = std::string(kRetryCaption);
  }
  verdict.connect = verdict.status == kZoneReady;
  return verdict;
}

std::string zoneStatusText(const ZoneEntry& zone, std::string_view clientVersion) {
  return "服务端版本：" + zone.version + "    客户端版本：" + std::string(clientVersion) + "\n服务器状态：" +
         zone.serviceState;
}

std::string latencyText(std::chrono::nanoseconds latency) {
  return "   延迟：" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(latency).count()) + "ms";
}

void fetchZoneDirectory(const ServiceHosts& hosts, ZoneContext& context, UiHandOver& ui, const WebLimits& web) {
  ZoneView& view = context.view;
  std::string announcement = webGetSimple(hosts.webApi + "/index/api/gg", web);
  onUi(ui, [&] {
    view.setAnnouncement(announcement);
    view.setConnectionInfo(std::string(kReading));
    view.setZoneStatus(std::string(kReading));
  });

  std::vector<ZoneEntry> zones = parseZoneList(webGetSimple(hosts.webApi + "/index/api/qu", web));
  for (ZoneEntry& zone : zones) {
    onUi(ui, [&] { view.addZoneName(zone.name); });
    if (const std::string page = systemDataUrl(hosts, zone.name); !page.empty()) {
      SystemData data = parseSystemData(webGet(page, web));
      zone.serviceState = std::move(data.serviceState);
      zone.publishedDigest = std::move(data.publishedDigest);
    }
    context.directory.append(zone);
  }
  // With nothing listed the box stays empty and the failure text explains it.
  if (!zones.empty()) {
    onUi(ui, [&] {
      if (view.zoneText().empty()) view.setZoneText(std::string(kDefaultZone));
    });
  }
  selectZone(context, ui);
}

void selectZone(ZoneContext& context, UiHandOver& ui) {
  ZoneView& view = context.view;
  if (context.session.connectionState()) {
    onUi(ui, [&] { view.hideSignInButtons(); });
    context.session.disconnectZone();
    context.session.setConnectionState(false);
  }
  if (context.directory.empty()) {
    onUi(ui, [&] {
      view.setConnectionInfo("大区信息获取失败，清稍后重试");
      view.showRetryButton(std::string(kRetryCaption));
    });
    return;
  }

  std::string name;
  if (!onUi(ui, [&] { name = view.zoneText(); })) return;
  std::optional<ZoneEntry> found = context.directory.find(name);
  ZoneEntry zone = found.value_or(ZoneEntry{});
  ZoneVerdict verdict = judgeZone(zone, context.build, context.environmentAllows);
  bool shown = onUi(ui, [&] {
    if (found) view.setZoneStatus(zoneStatusText(zone, context.build.version));
    view.setConnectionInfo("大区信息获取成功。");
    if (verdict.retryCaption) view.showRetryButton(*verdict.retryCaption);
    view.setConnectionInfo(verdict.status);
    if (verdict.connect) view.hideRetryButton();
  });
  if (shown && verdict.connect) context.session.connectZone(zone.ip, portNumber(zone.port));
}

}  // namespace qinglan
