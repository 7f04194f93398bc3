#pragma once
// The messages of the world's requests, in the shapes the client reads.

#include <string>
#include <string_view>
#include <vector>

namespace qinglan::zone {

struct SectBasics;

// 副本_置状态: the new activity state and the run's seconds.
std::string dungeonStateMessage(std::string_view state, long long seconds);
// 杂项消息 of kind "脚本检测": the text and, as 验证码, the code the
// player is to type back.
std::string scriptCheckMessage(std::string_view text, std::string_view code);
// BOSS血量: maximum and remaining health as whole numbers.
std::string bossHealthMessage(long long maximum, long long left);
// 宗门_基础数据: the hall's eight figures, the sect's technique and the
// places it holds (宗门领地).
std::string sectDataMessage(const SectBasics& sect);

}  // namespace qinglan::zone
