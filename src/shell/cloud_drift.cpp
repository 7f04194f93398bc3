#include "shell/cloud_drift.h"

namespace qinglan {

void cloudTick(CloudLayers& layers) {
  if (layers.firstLeft < kCloudWrapEdge) layers.firstLeft = 0;
  if (layers.secondLeft < kCloudWrapEdge) layers.secondLeft = 0;
  layers.firstLeft -= 1;
  layers.secondLeft -= 2;
}

bool cloudsSeen(const CloudSight& sight) { return sight.visible && !sight.minimised && sight.exposed; }

}  // namespace qinglan
