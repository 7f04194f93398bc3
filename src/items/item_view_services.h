#pragma once
// What every window with item views reads and talks through: its icons,
// the sender, the boxes, the catalogue and the shared tooltip. All outlive
// the window.

#include <QImage>
#include <string_view>

#include "items/hover_protocol.h"

namespace qinglan {

class Boxes;
class ItemCatalogue;
class RequestSender;
class ResourcePaths;

struct ItemViewServices {
  const ResourcePaths& resources;
  RequestSender& sender;
  const Boxes& boxes;
  const ItemCatalogue& catalogue;
  TooltipSurface& tooltip;
  PendingTooltip& pendingTooltip;
};

// The item's icon from the pack (by its ID, or its record kind for kinds
// drawn alike); empty when it has none.
QImage itemIcon(const ItemViewServices& services, std::string_view id, std::string_view recordKind = {});

}  // namespace qinglan
