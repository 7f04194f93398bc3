#pragma once
// What an account window needs around it in a test: a host the size of the
// client, the window registry, scripted dialogs behind InfoBox, a run
// directory, and a sender whose requests travel to a fake zone that writes
// them down.

#include <QWidget>
#include <string>
#include <vector>

#include "core/request_envelope.h"
#include "core/server_session.h"
#include "protocol/clock.h"
#include "protocol/wire_codec.h"
#include "support/fake_zone.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/boxes.h"
#include "ui/resource_paths.h"
#include "ui/window_registry.h"

namespace qinglan::test {

class WindowBench {
 public:
  WindowBench();
  ~WindowBench();

  // Everything the windows sent since the last call, in order: a marker
  // request goes out behind them, and what arrived before it is theirs.
  std::vector<std::string> sentSinceLastLook();
  // The JSON text a request with these fields has on the wire.
  std::string expected(std::string_view type, std::initializer_list<std::string_view> values = {}) const {
    return buildRequest(type, credentials, values);
  }

  FixedClock clock{{2024, 3, 15, 10, 0, 0}};
  TempDir run;
  ResourcePaths resources{QString::fromStdString(run.path().string())};
  QWidget host;
  WindowRegistry windows;
  ScriptedDialogs dialogs;
  Boxes boxes{dialogs, windows, [] { return InfoBoxState{}; }};
  SessionCredentials credentials{"qingyun", "pw\"1"};

 private:
  struct QuietListener final : SessionListener {
    void onHandshake(std::chrono::nanoseconds) override {}
    void onReceive(std::string_view) override {}
    void onClose(const CloseInfo&) override {}
  };

  FakeZone zone_{clock};
  WireCodec codec_{clock};
  QuietListener listener_;
  ServerSession session_{listener_};

 public:
  RequestSender sender{codec_, session_, credentials};

 private:
  std::size_t seen_ = 0;
};

}  // namespace qinglan::test
