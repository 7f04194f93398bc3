#include "items/bag_views.h"

#include "core/request_envelope.h"

namespace qinglan {

bool requestBag(RequestSender& sender) { return sender.sendBare("灵石_背包"); }

}  // namespace qinglan
