#pragma once
// A client started in-process for the character tests: scripted dialogs, a
// fixed clock, short waits, its run folder and settings, and the screens the
// other folders provide stood in for by counters.

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/client_app.h"
#include "protocol/clock.h"
#include "support/scripted_dialogs.h"

namespace qinglan::test {

class CharacterClient {
 public:
  // `itemDataHost` goes into 服务/物品数据 before the client reads it.
  CharacterClient(const Clock& clock, const std::string& itemDataHost);

  // Starts the client and connects its session to a zone on this port.
  void startAndConnect(int gamePort);

  ClientApp& app() { return *app_; }

  ScriptedDialogs dialogs;
  int gameScreensOpened = 0;

 private:
  QTemporaryDir run_;
  std::unique_ptr<ClientApp> app_;
};

}  // namespace qinglan::test
