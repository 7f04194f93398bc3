#pragma once
// What every window with item views reads and talks through: its icons,
// the sender, the boxes, the catalogue and the shared tooltip. All outlive
// the window.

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

}  // namespace qinglan
