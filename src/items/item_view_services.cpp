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

QImage RedrawIcons::operator()(std::string_view id, std::string_view recordKind) {
  const std::optional<std::string> icon = itemIconPath(id, recordKind);
  return icon ? picture(*icon) : QImage();
}

QImage RedrawIcons::picture(const std::string& iconPath) {
  auto [at, added] = decoded_.try_emplace(iconPath);
  if (added) at->second = loadResourceImage(resources_.runDir(), toQString(iconPath));
  return at->second;
}

QString spokenItem(const ItemCatalogue& catalogue, std::string_view id) {
  const std::string name = catalogue.definition(id).name;
  return QString::fromStdString(name.empty() ? std::string(id) : name);
}

}  // namespace qinglan
