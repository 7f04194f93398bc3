#pragma once
// The one way the game keeps a change of characters: take a copy of each,
// change them in place, then write them with the ledger rows of the change
// in one transaction. When the write fails every character is put back as
// the copy holds it, so memory never keeps what the database does not.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/rules/character.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

class CharacterCommit {
 public:
  // why: the ledger's cause of the change (cause::…).
  CharacterCommit(ZoneStore& store, std::string_view why);
  CharacterCommit(const CharacterCommit&) = delete;
  CharacterCommit& operator=(const CharacterCommit&) = delete;

  // From here on `c` may change; a failed commit puts it back as it is now.
  // Returns `c`.
  Character& track(Character& c);
  // Writes every tracked character and whatever `alsoInside` writes, in one
  // transaction. False when any of it failed: then nothing is written and
  // every tracked character is back as it was when tracked.
  bool commit(const std::function<bool()>& alsoInside = {});
  // Puts every tracked character back without writing (a change given up).
  void undo();

 private:
  struct Tracked {
    Character* live;
    Character before;
  };
  ZoneStore& store_;
  std::string why_;
  std::vector<Tracked> tracked_;
};

}  // namespace qinglan::zone
