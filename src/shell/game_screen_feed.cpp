#include "shell/game_screen_feed.h"

#include "core/request_envelope.h"
#include "protocol/clock.h"
#include "protocol/timestamp_format.h"
#include "shell/battle_record.h"
#include "shell/forge_outcome.h"
#include "shell/game_screen.h"
#include "shell/misc_effects.h"
#include "shell/scene.h"
#include "ui/boxes.h"
#include "ui/sound_player.h"
#include "ui/text.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

void playForgeOutcome(const FeedContext& context, std::string_view content) {
  const ForgeReaction reaction = forgeOutcome(content, context.windows.isOpen(WindowId::Forge), context.forge);
  if (reaction.sound) {
    const QString alias = toQString(reaction.sound->alias);
    context.sounds.stop(alias);
    const QString file = QString::fromStdString((context.runDir / std::string(reaction.sound->file)).string());
    context.sounds.play(file, alias, false);
  }
  if (reaction.startLightEffect && context.startForgeLight) context.startForgeLight();
}

}  // namespace

void handleIdleFeed(const FeedContext& context, DataSlot& idleSlot, std::string_view fortune) {
  if (idleSlot.empty()) return;
  GameScreen* screen = openGameScreen(context.windows);
  if (!screen) return;
  if (auto row = cultivationRow(idleSlot.document(), fortune, context.random, clockStamp(context.clock.now())))
    screen->messages().cultivation().append(std::move(*row));
  idleSlot.clear();
}

void handleIdleFeed(const FeedContext& context, std::string& idleSlot, std::string_view fortune) {
  DataSlot slot(std::move(idleSlot));
  handleIdleFeed(context, slot, fortune);
  idleSlot = slot.text();
}

void handleMiscFeed(const FeedContext& context, std::string& miscSlot) {
  DataSlot slot(std::move(miscSlot));
  handleMiscFeed(context, slot);
  miscSlot = slot.text();
}

void handleMiscFeed(const FeedContext& context, DataSlot& miscSlot) {
  if (miscSlot.empty()) return;
  const std::string stamp = clockStamp(context.clock.now());
  const auto message = parseMiscMessage(miscSlot.document());
  if (!message) return;
  const MiscEffects effects = miscEffects(message->kind, message->content, message->battleLog);
  for (std::string_view request : effects.requests) context.sender.sendBare(request);
  if (effects.closeSectWindow) context.windows.close(WindowId::Sect);
  if (effects.closeTradeWindow) context.windows.close(WindowId::Trade);
  if (effects.raiseScriptCheck && context.raiseScriptCheck) context.raiseScriptCheck(message->code);
  if (effects.saveBattleRecord) writeBattleRecord(context.dataDir, stamp, message->battleLog);
  if (effects.addRow) {
    if (GameScreen* screen = openGameScreen(context.windows)) {
      screen->messages().misc().append(miscRow(*message, stamp));
      miscSlot.clear();
    }
  }
  if (effects.showInfoBox)
    context.boxes.infoBox(nullptr, QString::fromStdString(message->kind), QString::fromStdString(message->content));
  if (effects.forgeOutcome) playForgeOutcome(context, message->content);
}

}  // namespace qinglan
