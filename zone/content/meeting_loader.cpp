#include "zone/content/meeting_loader.h"

#include "protocol/json_document.h"
#include "zone/content/content_file.h"
#include "zone/content/content_reader.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {
namespace {

class MeetingReader : public ContentReader {
 public:
  MeetingReader(const JsonDocument& doc, const GameData& data) : ContentReader("meeting.json", doc), data_(data) {}

  int item(const std::string& path) {
    const int id = static_cast<int>(number(path, 1, 999999));
    if (ok() && data_.item(id) == nullptr) fail(path, "no such item");
    return id;
  }

 private:
  const GameData& data_;
};

}  // namespace

Result<MeetingRules> loadMeetingRules(const std::filesystem::path& file, const GameData& data) {
  using R = Result<MeetingRules>;
  auto read = readJsonFile(file);
  if (!read) return R::failure(read.error());
  const JsonDocument& doc = read->doc;
  MeetingReader r(doc, data);
  MeetingRules rules;
  rules.arenaMaxRounds = static_cast<int>(r.number("演武榜/最多回合", 1, 1000));
  rules.arenaStones = r.number("演武榜/挑战灵石", 0, 1000000000);
  rules.arenaCooldownSeconds = static_cast<int>(r.number("演武榜/冷却秒", 0, 86400));
  rules.duelCard = r.item("切磋/战术");
  rules.duelMaxRounds = static_cast<int>(r.number("切磋/最多回合", 1, 1000));
  rules.marriageCard = r.item("道侣/婚书");
  rules.marriageStones = r.number("道侣/聘礼灵石", 0, 1000000000);
  rules.partingCard = r.item("道侣/休书");
  rules.partingStones = r.number("道侣/分手费灵石", 0, 1000000000);
  rules.nightFrom = static_cast<int>(r.number("双修/夜起", 0, 23));
  rules.nightUntil = static_cast<int>(r.number("双修/夜止", 0, 23));
  rules.dualSeconds = static_cast<int>(r.number("双修/秒", 1, 86400));
  rules.dualBonusPercent = static_cast<int>(r.number("双修/修为加成", 0, 1000));
  if (!r.ok()) return R::failure(r.error());
  return rules;
}

}  // namespace qinglan::zone
