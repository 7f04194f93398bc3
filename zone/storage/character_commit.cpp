#include "zone/storage/character_commit.h"

namespace qinglan::zone {

CharacterCommit::CharacterCommit(ZoneStore& store, std::string_view why) : store_(store), why_(why) {}

Character& CharacterCommit::track(Character& c) {
  tracked_.push_back({&c, c});
  return c;
}

bool CharacterCommit::commit(const std::function<bool()>& alsoInside) {
  std::vector<CharacterChange> changes;
  changes.reserve(tracked_.size());
  for (const Tracked& t : tracked_) changes.push_back({t.live, &t.before});
  if (store_.commitChanges(changes, why_, alsoInside)) return true;
  undo();
  return false;
}

void CharacterCommit::undo() {
  for (Tracked& t : tracked_) *t.live = t.before;
}

}  // namespace qinglan::zone
