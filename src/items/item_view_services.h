#pragma once
// What every window with item views reads and talks through: its icons,
// the sender, the boxes, the catalogue and the shared tooltip. All outlive
// the window.

#include <QImage>
#include <string>
#include <string_view>
#include <unordered_map>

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

// What assistive technology says of an item's cell: its name from the
// catalogue, or its ID while the catalogue has none.
QString spokenItem(const ItemCatalogue& catalogue, std::string_view id);

// Icons for one redraw: each distinct icon is decoded once, however many of
// the thousands of cells a zone may send show it.
class RedrawIcons {
 public:
  explicit RedrawIcons(const ResourcePaths& resources) : resources_(resources) {}
  QImage operator()(std::string_view id, std::string_view recordKind = {});
  // By the icon's resource path.
  QImage picture(const std::string& iconPath);

 private:
  const ResourcePaths& resources_;
  std::unordered_map<std::string, QImage> decoded_;
};

}  // namespace qinglan
