#pragma once
// The rules of trading between players, the alchemy furnace and the
// spirit-stone mine, as economy.json gives them.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qinglan::zone {

struct TradeRules {
  std::set<int> excludedItems;  // bound to their holder
  std::set<int> excludedKinds;  // by the item's kind number
  int voucher = 0;              // 交易凭证: the applicant gives one up when a trade opens; 0: none asked
};

struct AlchemyRecipe {
  std::map<int, long long> materials;  // item → amount, exactly this mixture
  int pill = 0;
  long long count = 1;
  int success = 100;  // percent
};

struct AlchemyRules {
  std::vector<AlchemyRecipe> recipes;
  int unknownLossPercent = 100;  // of each material of a mixture no recipe knows
};

struct MineRules {
  std::string weekday = "星期一";
  long long cap = 0;  // the most a whole run of clicking can earn
};

struct EconomyRules {
  TradeRules trade;
  AlchemyRules alchemy;
  MineRules mine;
};

}  // namespace qinglan::zone
