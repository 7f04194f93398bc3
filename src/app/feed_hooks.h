#pragma once
// What a feed row sets off in windows other than the game screen; filled by
// their wirings, run by the game screen's feed. Unset hooks do nothing.

#include <functional>
#include <string>

namespace qinglan {

struct FeedHooks {
  std::function<void()> forgeLight;                               // a 强化 result while the forge is open
  std::function<void(const std::string& code)> scriptCheckRaise;  // a 杂项消息 of kind "脚本检测"
};

}  // namespace qinglan
