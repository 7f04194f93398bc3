#include "app/world_wiring.h"

#include <QLabel>

#include "app/client_state.h"
#include "core/request_envelope.h"
#include "protocol/json_document.h"
#include "shell/game_screen.h"
#include "shell/game_screen_rules.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/mailbox_board.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "world/boss_window.h"
#include "world/dungeon_countdown.h"
#include "world/script_check_window.h"
#include "world/world_map_window.h"

namespace qinglan {

WorldWiring::WorldWiring(Services services) : services_(std::move(services)) {
  services_.actions.worldMap = [this](QWidget* owner) { openWorldMap(owner); };
  services_.feed.scriptCheckRaise = [this](const std::string& code) {
    services_.state.scriptCheck.pending = true;
    services_.state.scriptCheck.zoneCode = code;
  };
  services_.mailboxes.setHandler(Mailbox::BossHealth, [this] {
    if (BossWindow* boss = bossWindow()) boss->showHealth(services_.state.inbound.bossHealth.text());
  });
}

BossWindow* WorldWiring::bossWindow() const {
  return qobject_cast<BossWindow*>(services_.windows.find(WindowId::Boss));
}

void WorldWiring::startCountdown() {
  ClientState& state = services_.state;
  acceptDungeonState(state.activity, state.inbound.dungeonName, state.inbound.dungeonTime);
  services_.mainWindow.dungeonCheckTimer().setPeriod(kCountdownPeriodMs);
}

void WorldWiring::countdownTick() {
  ClientState& state = services_.state;
  GameScreen* screen = openGameScreen(services_.windows);
  const CountdownStep step = qinglan::countdownTick(state.activity, screen && screen->autoDungeonTicked());
  if (step.statusLine && screen) screen->setStatusLine(QString::fromStdString(*step.statusLine));
  if (step.stopTimer) services_.mainWindow.dungeonCheckTimer().stop();
  if (step.requestResult) services_.sender.send("副本_取结果", {state.activity.state});
  if (step.startAutoRun && screen) screen->dungeonTimer().setPeriod(kAutoDungeonPeriodMs);
}

void WorldWiring::openWorldMap(QWidget* owner) {
  // One map: a leftover one gives way.
  services_.windows.closeNow(WindowId::WorldMap);
  ClientState& state = services_.state;
  WorldMapContext context{services_.windows,
                          services_.mainWindow,
                          services_.boxes,
                          state.playerStatus,
                          state.activity,
                          state.scriptCheck,
                          [this](QWidget* screen) { openBoss(screen); },
                          [this](QWidget* screen) { openScriptCheck(screen); },
                          [this] {
                            if (GameScreen* screen = openGameScreen(services_.windows)) screen->enterTown();
                          }};
  auto* map = new WorldMapWindow(std::move(context), owner);
  map->show();
  map->setFocus();
}

void WorldWiring::openBoss(QWidget* owner) {
  services_.windows.closeNow(WindowId::Boss);
  ClientState& state = services_.state;
  BossWindowContext context{services_.windows, services_.mainWindow, services_.boxes,
                            services_.sender,  state.activity,       state.scriptCheck};
  auto* boss = new BossWindow(std::move(context), owner);
  boss->show();
  boss->setFocus();
}

void WorldWiring::openScriptCheck(QWidget* owner) {
  services_.windows.closeNow(WindowId::ScriptCheck);
  auto* check =
      new ScriptCheckWindow(owner, &services_.windows, services_.boxes, services_.state.scriptCheck, services_.random);
  // The zone lifts its check on the sheet that carries the code.
  QObject::connect(check, &ScriptCheckWindow::passed, check, [this](const QString& code) {
    JsonDocument request = JsonDocument::fromText(buildRequest("人物属性", services_.sender.credentials()));
    request.setText("数据/验证码", code.toStdString());
    services_.sender.sendRequest(request.toText());
  });
  check->show();
  check->raise();
  check->findChild<QWidget*>(QStringLiteral("编辑框1"))->setFocus();
}

}  // namespace qinglan
