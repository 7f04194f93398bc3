#include "shell/follow_table.h"

namespace qinglan {

std::optional<QPoint> followPosition(WindowId id, const QRect& main, const QSize& own) {
  const QPoint corner = main.topLeft();
  switch (id) {
    case WindowId::Login:
    case WindowId::CharacterCreation:
    case WindowId::Reincarnation:
    case WindowId::GameScreen:
    case WindowId::Shop:
    case WindowId::Service:
    case WindowId::Forge:
    case WindowId::Sect:
    case WindowId::ActivityPage:
    case WindowId::Town:
    case WindowId::MarriageBroker:
    case WindowId::Residence:
    case WindowId::Trade:
    case WindowId::Arena:
    case WindowId::Mining:
    case WindowId::WorldMap:
    case WindowId::Boss:
    case WindowId::Alchemy: return corner;
    case WindowId::CharacterSheet: return corner + QPoint(9, 145);
    case WindowId::Bag: return corner + QPoint(122, 157);
    case WindowId::Cultivation: return corner + QPoint(308, 430);
    case WindowId::Skills: return corner + QPoint(308, 166);
    case WindowId::Team: return corner + QPoint(368, 470);
    case WindowId::Teammate: return corner + QPoint(main.width() - own.width() - 50, 245);
    case WindowId::Main:
    case WindowId::Settings:
    case WindowId::ScriptCheck:
    case WindowId::QuantityPrompt:
    case WindowId::Tooltip:
    case WindowId::Updater: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qinglan
