#pragma once
// The rules of the arena, duels, marriage and dual cultivation, from
// meeting.json.

namespace qinglan::zone {

struct MeetingRules {
  int arenaMaxRounds = 20;
  long long arenaStones = 0;     // each challenge, won or lost
  int arenaCooldownSeconds = 0;  // between one character's challenges
  int duelCard = 0;              // 战术, one used up per duel
  int duelMaxRounds = 20;
  int marriageCard = 0;  // 婚书
  long long marriageStones = 0;
  int partingCard = 0;  // 休书
  long long partingStones = 0;
  int nightFrom = 22;  // dual cultivation from this hour …
  int nightUntil = 7;  // … to before this one, next morning
  int dualSeconds = 3600;
  int dualBonusPercent = 0;  // of each round's cultivation, on top
};

// The hour (0–23) is night for dual cultivation.
bool isNight(int hour, const MeetingRules& rules);

}  // namespace qinglan::zone
