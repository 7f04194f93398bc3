#pragma once
// Reads meeting.json into its rules, checking item IDs against the catalogue.

#include <filesystem>

#include "protocol/result.h"
#include "zone/content/meeting_data.h"

namespace qinglan::zone {

struct GameData;

// Item ids must be in `data`'s catalogue.
Result<MeetingRules> loadMeetingRules(const std::filesystem::path& file, const GameData& data);

}  // namespace qinglan::zone
