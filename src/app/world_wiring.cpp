#include "app/world_wiring.h"

#include <QLabel>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "protocol/json_document.h"
#include "core/request_envelope.h"
#include "shell/game_screen.h"
#include "shell/game_screen_rules.h"
#include "shell/main_window.h"
#include "ui/mailbox_board.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "world/boss_window.h"
#include "world/dungeon_countdown.h"
#include "world/script_check_window.h"
#include "world/world_map_window.h"

namespace qinglan {

WorldWiring::WorldWiring(ClientApp& app) : app_(app) {
  app_.gameScreen().actions().worldMap = [this](QWidget* owner) { openWorldMap(owner); };
  app_.gameScreen().setScriptCheckRaise([this](const std::string& code) {
    app_.state().scriptCheck.pending = true;
    app_.state().scriptCheck.zoneCode = code;
  });
  app_.mailboxes().setHandler(Mailbox::BossHealth, [this] {
    if (BossWindow* boss = bossWindow()) boss->showHealth(app_.state().inbound.bossHealth.text());
  });
}

BossWindow* WorldWiring::bossWindow() const { return qobject_cast<BossWindow*>(app_.windows().find(WindowId::Boss)); }

void WorldWiring::startCountdown() {
  ClientState& state = app_.state();
  acceptDungeonState(state.activity, state.inbound.dungeonName, state.inbound.dungeonTime);
  app_.mainWindow().dungeonCheckTimer().setPeriod(kCountdownPeriodMs);
}

void WorldWiring::countdownTick() {
  ClientState& state = app_.state();
  GameScreen* screen = app_.gameScreen().screen();
  const CountdownStep step = qinglan::countdownTick(state.activity, screen && screen->autoDungeonTicked());
  if (step.statusLine && screen) screen->setStatusLine(QString::fromStdString(*step.statusLine));
  if (step.stopTimer) app_.mainWindow().dungeonCheckTimer().stop();
  if (step.requestResult) app_.sender().send("副本_取结果", {state.activity.state});
  if (step.startAutoRun && screen) screen->dungeonTimer().setPeriod(kAutoDungeonPeriodMs);
}

void WorldWiring::openWorldMap(QWidget* owner) {
  // One map: a leftover one gives way.
  app_.windows().closeNow(WindowId::WorldMap);
  ClientState& state = app_.state();
  WorldMapContext context{app_.windows(),
                          app_.mainWindow(),
                          app_.boxes(),
                          state.playerStatus,
                          state.activity,
                          state.scriptCheck,
                          [this](QWidget* screen) { openBoss(screen); },
                          [this](QWidget* screen) { openScriptCheck(screen); },
                          [this] {
                            if (GameScreen* screen = app_.gameScreen().screen()) screen->enterTown();
                          }};
  auto* map = new WorldMapWindow(std::move(context), owner);
  map->show();
  map->setFocus();
}

void WorldWiring::openBoss(QWidget* owner) {
  app_.windows().closeNow(WindowId::Boss);
  ClientState& state = app_.state();
  BossWindowContext context{app_.windows(), app_.mainWindow(), app_.boxes(),
                            app_.sender(),  state.activity,    state.scriptCheck};
  auto* boss = new BossWindow(std::move(context), owner);
  boss->show();
  boss->setFocus();
}

void WorldWiring::openScriptCheck(QWidget* owner) {
  app_.windows().closeNow(WindowId::ScriptCheck);
  auto* check = new ScriptCheckWindow(owner, &app_.windows(), app_.boxes(), app_.state().scriptCheck, app_.random());
  // The zone lifts its check on the sheet that carries the code.
  QObject::connect(check, &ScriptCheckWindow::passed, check, [this](const QString& code) {
    JsonDocument request = JsonDocument::fromText(buildRequest("人物属性", app_.sender().credentials()));
    request.setText("数据/验证码", code.toStdString());
    app_.sender().sendRequest(request.toText());
  });
  check->show();
  check->raise();
  check->findChild<QWidget*>(QStringLiteral("编辑框1"))->setFocus();
}

}  // namespace qinglan
