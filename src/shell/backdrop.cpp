#include "shell/backdrop.h"

#include "protocol/random.h"
#include "ui/resource_paths.h"

namespace qinglan {

QString backdropPicture(const QString& name, bool animated, bool random, Random& pick) {
  if (random) return ResourcePaths::ordinaryBackdrop(pick.between(1, 3));
  return ResourcePaths::backdrop(name, animated);
}

}  // namespace qinglan
