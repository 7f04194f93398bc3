#include "items/item_view_services.h"

#include "items/item_tooltip.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {

QImage itemIcon(const ItemViewServices& services, std::string_view id, std::string_view recordKind) {
  const std::optional<std::string> icon = itemIconPath(id, recordKind);
  return icon ? loadResourceImage(services.resources.runDir(), toQString(*icon)) : QImage();
}

}  // namespace qinglan
