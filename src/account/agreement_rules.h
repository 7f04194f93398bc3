#pragma once
// The usage agreement on the login window: when it shows, how it scrolls,
// and when the player may tick 选择框_协议. The window mirrors this record
// into its controls.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "account/login_rules.h"
#include "startup/http_access.h"

namespace qinglan {

struct AgreementState {
  bool read = false;        // 按钮_同意 was pressed (or consent remembered)
  bool ticked = false;      // 选择框_协议
  bool textShown = false;   // 编辑框_协议 with 滚动条_协议显示 at its right edge
  bool agreeShown = false;  // 按钮_同意
  int position = 0;         // 滚动条_协议显示, 0 to 100
};

inline constexpr std::string_view kAgreementPath = "/xianyun/xieyi.txt";  // on the maker's web host
inline constexpr std::string_view kConsent = "同意";                      // 协议/协议 once accepted

// The downloaded agreement; empty with no characters when the download
// failed. Runs on the calling (worker) thread.
struct AgreementText {
  std::string text;
  int characterCount = 0;
};
AgreementText fetchAgreement(std::string_view makerHost, const WebLimits& limits = {});

// The state a window opens with; a remembered "同意" ticks the box.
AgreementState openAgreement(std::string_view rememberedConsent);

// Characters of the agreement: a code point, or CR LF, is one.
int agreementCharacterCount(std::string_view text);

// 按钮_协议: hides the agreement, or shows it (with 按钮_同意 when ticked).
void toggleAgreement(AgreementState& state);
// 按钮_同意: accepted, ticked, everything hidden again.
void acceptAgreement(AgreementState& state);
// 选择框_协议 clicked into `ticked`. Ticking before the agreement was read
// is undone; the result is then the offer to show it ("查看" shows it).
std::optional<LoginNotice> tickAgreement(AgreementState& state, bool ticked);
void showAgreement(AgreementState& state);

// 滚动条_协议显示 moved to a position: returns the index of the character to
// bring into view; past 96 the 同意 button shows.
int scrollAgreement(AgreementState& state, int position, int characterCount);
// The text's last line came into view while shown: 同意 shows, whatever
// the bar's position (the end of a text comes into view well before 96).
void agreementEndInView(AgreementState& state);
// The mouse wheel over the text: towards the player (negative delta) two
// steps down, away two steps up, within 0 to 100; then as scrollAgreement.
int wheelAgreement(AgreementState& state, int wheelDelta, int characterCount);

}  // namespace qinglan
