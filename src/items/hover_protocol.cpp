#include "items/hover_protocol.h"

#include <utility>

namespace qinglan {

void HoverProtocol::enter(std::string tooltipText, std::string_view itemId) {
  pending_.text = std::move(tooltipText);
  // An empty slot (or one with no ID at all) has nothing to show.
  bool empty = itemId.empty() || itemId == "0";
  if (!empty && !timer_.isRunning()) timer_.start(kDelayMs);
}

void HoverProtocol::timerFired(ScreenPoint pointer) {
  if (!tooltip_.exists()) return;
  tooltip_.setText(pending_.text);
  tooltip_.move(pointer.x + kOffsetX, pointer.y + kOffsetY);
  timer_.stop();
  if (!tooltip_.isShown()) tooltip_.show();
}

void HoverProtocol::leave() {
  timer_.stop();
  if (tooltip_.isShown()) tooltip_.hide();
}

}  // namespace qinglan
