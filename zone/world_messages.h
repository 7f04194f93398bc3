#pragma once
// The messages of the world's requests, in the shapes the client reads.

#include <string>
#include <string_view>
#include <vector>

namespace qinglan::zone {

// 副本_置状态: the new activity state and the run's seconds.
std::string dungeonStateMessage(std::string_view state, long long seconds);
// BOSS血量: maximum and remaining health as whole numbers.
std::string bossHealthMessage(long long maximum, long long left);
// 宗门_基础数据 of a sect as far as the world knows it: its name and the
// places it holds (宗门领地, "、" between them, "无" for none).
std::string sectDataMessage(std::string_view sect, const std::vector<std::string>& territory);

}  // namespace qinglan::zone
