#pragma once
// A login window's zone controls and a session, as records the zone tests
// read back, and a hand-over that tells whether a view call came through it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui_hand_over.h"
#include "startup/zone_selection.h"

namespace qinglan::test {

// Runs on the calling thread, like the inline hand-over, but knows when it
// is inside a hand-over so the view can catch calls that bypass it.
class WatchedHandOver final : public UiHandOver {
 public:
  void runOnUi(const std::function<void()>& fn) override {
    if (shutDown) return;
    inside = true;
    fn();
    inside = false;
  }
  bool inside = false;
  bool shutDown = false;
};

class RecordingZoneView final : public ZoneView {
 public:
  explicit RecordingZoneView(const WatchedHandOver& ui) : ui_(ui) {}

  void setAnnouncement(const std::string& text) override {
    note("announcement");
    announcement = text;
  }
  void setZoneStatus(const std::string& text) override {
    note("status");
    zoneStatus = text;
  }
  void setConnectionInfo(const std::string& text) override {
    note("info");
    connectionInfo = text;
  }
  void addZoneName(const std::string& name) override {
    note("add " + name);
    zoneNames.push_back(name);
  }
  std::string zoneText() const override {
    check();
    return zoneBoxText;
  }
  void setZoneText(const std::string& name) override {
    note("select " + name);
    zoneBoxText = name;
  }
  void showRetryButton(const std::string& caption) override {
    note("retry " + caption);
    retryCaption = caption;
  }
  void hideRetryButton() override {
    note("retry hidden");
    retryCaption.reset();
  }
  void hideSignInButtons() override {
    note("sign-in hidden");
    signInShown = false;
  }

  std::string announcement;
  std::string zoneStatus;
  std::string connectionInfo;
  std::vector<std::string> zoneNames;
  std::string zoneBoxText;
  std::optional<std::string> retryCaption;  // shown with this caption
  bool signInShown = true;
  std::vector<std::string>* log = nullptr;  // shared with the session when set
  mutable int callsOffTheUiThread = 0;

 private:
  void check() const {
    if (!ui_.inside) ++callsOffTheUiThread;
  }
  void note(const std::string& event) {
    check();
    if (log) log->push_back(event);
  }
  const WatchedHandOver& ui_;
};

class RecordingSession final : public ZoneSession {
 public:
  bool connectionState() const override { return connected; }
  void setConnectionState(bool value) override { connected = value; }
  void connectZone(const std::string& host, int port) override {
    connects.push_back(host + ":" + std::to_string(port));
    if (log) log->push_back("connect " + connects.back());
  }
  void disconnectZone() override {
    ++disconnects;
    if (log) log->push_back("disconnect");
  }

  bool connected = false;
  std::vector<std::string> connects;
  int disconnects = 0;
  std::vector<std::string>* log = nullptr;
};

}  // namespace qinglan::test
