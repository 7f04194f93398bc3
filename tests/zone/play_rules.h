#pragma once
// What the game's rules let the characters hold from one step of play to
// the next: a request may only make the stones and items its own rule
// produces, holdings are never negative nor items nobody defined, and
// nobody is bound to a partner without their answer.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::test {

// Every character by id, as the zone holds it (online) or last held it.
using Holdings = std::map<std::int64_t, zone::Character>;

// How far one step may raise the holdings of everyone together.
struct Allowance {
  long long stones = 0;
  std::map<int, long long> items;  // item → the most its total count may grow
  // A purchase: the buyer pays the listed price for every piece received.
  int boughtItem = 0;
  long long price = 0;
  std::int64_t buyer = 0;
};

// What a request of `type` with these fields (in the request table's
// order) may produce, sent by `actor` while `online` characters play.
Allowance allowanceFor(const zone::GameData& data, const std::string& type, const std::vector<std::string>& fields,
                       const zone::Character& actor, std::size_t online);
// What one cultivation round may produce for `online` characters.
Allowance roundAllowance(const zone::GameData& data, std::size_t online);

// A character's records: stones and counts not negative, every item one the
// catalogue defines, no stack above the limit.
std::vector<std::string> checkRecords(const zone::GameData& data, const zone::Character& c);
// The step from `before` to `after` produced no more than it was allowed.
std::vector<std::string> checkStep(const Holdings& before, const Holdings& after, const Allowance& allowed);

// Stones and items (bag and worn treasures) of everyone together.
long long totalStones(const Holdings& h);
std::map<int, long long> totalItems(const Holdings& h);

}  // namespace qinglan::test
