#pragma once
// The forge's last outcome: written when a 强化 result arrives in the message
// feed, shown by the forge when its light effect ends.

#include <string>

namespace qinglan {

struct ForgeOutcome {
  std::string lastText;  // the 内容 of the latest 强化 result
};

}  // namespace qinglan
