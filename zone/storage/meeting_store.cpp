#include "zone/storage/meeting_store.h"

namespace qinglan::zone {
namespace {

constexpr const char* kMeetingSchema = R"sql(
CREATE TABLE IF NOT EXISTS arena(
  place INTEGER PRIMARY KEY,
  character_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  health INTEGER NOT NULL,
  attack INTEGER NOT NULL,
  defence INTEGER NOT NULL,
  agility INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS partners(
  character_id INTEGER PRIMARY KEY,
  partner_id INTEGER NOT NULL);
)sql";

}  // namespace

MeetingStore::MeetingStore(Database& db) : db_(db), ready_(db.exec(kMeetingSchema)) {}

ArenaRanking MeetingStore::ranking() {
  ArenaRanking ranking{};
  // The holder's name now, so a rename reaches the board; the name kept
  // with the place stands in for a character that is gone.
  auto s = db_.prepare(
      "SELECT a.place, a.character_id, COALESCE(c.name, a.name), a.health, a.attack, a.defence, a.agility "
      "FROM arena a LEFT JOIN characters c ON c.id = a.character_id");
  while (s.step()) {
    const std::int64_t place = s.integer(0);
    if (place < 0 || place >= static_cast<std::int64_t>(ranking.size())) continue;
    ranking[static_cast<std::size_t>(place)] =
        ArenaHolder{s.integer(1), s.text(2), s.integer(3), s.integer(4), s.integer(5), s.integer(6)};
  }
  return ranking;
}

bool MeetingStore::setRanking(const ArenaRanking& ranking) {
  if (!db_.prepare("DELETE FROM arena").run()) return false;
  for (std::size_t place = 0; place < ranking.size(); ++place) {
    const ArenaHolder& h = ranking[place];
    if (h.characterId == 0) continue;
    auto s = db_.prepare(
        "INSERT INTO arena(place, character_id, name, health, attack, defence, agility) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.bind(1, static_cast<std::int64_t>(place)).bind(2, h.characterId).bind(3, h.name).bind(4, h.health);
    s.bind(5, h.attack).bind(6, h.defence).bind(7, h.agility);
    if (!s.run()) return false;
  }
  return true;
}

std::map<std::int64_t, std::int64_t> MeetingStore::partners() {
  std::map<std::int64_t, std::int64_t> all;
  auto s = db_.prepare("SELECT character_id, partner_id FROM partners");
  while (s.step()) all[s.integer(0)] = s.integer(1);
  return all;
}

bool MeetingStore::marry(std::int64_t a, std::int64_t b) {
  for (auto [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
    auto s = db_.prepare("INSERT INTO partners(character_id, partner_id) VALUES(?1, ?2)");
    s.bind(1, one).bind(2, other);
    if (!s.run()) return false;
  }
  return true;
}

bool MeetingStore::part(std::int64_t a, std::int64_t b) {
  auto s = db_.prepare("DELETE FROM partners WHERE character_id IN (?1, ?2)");
  s.bind(1, a).bind(2, b);
  return s.run();
}

std::string MeetingStore::nameOf(std::int64_t characterId) {
  auto s = db_.prepare("SELECT name FROM characters WHERE id = ?1");
  s.bind(1, characterId);
  return s.step() ? s.text(0) : std::string();
}

}  // namespace qinglan::zone
