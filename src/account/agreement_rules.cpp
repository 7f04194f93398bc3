#include "account/agreement_rules.h"

#include <algorithm>

#include "protocol/text.h"

namespace qinglan {

AgreementText fetchAgreement(std::string_view makerHost, const WebLimits& limits) {
  std::string text = webGet(std::string(makerHost) + std::string(kAgreementPath), limits);
  int count = agreementCharacterCount(text);
  return {std::move(text), count};
}

AgreementState openAgreement(std::string_view rememberedConsent) {
  AgreementState state;
  state.read = state.ticked = rememberedConsent == kConsent;
  return state;
}

int agreementCharacterCount(std::string_view text) { return static_cast<int>(splitCharacters(text).size()); }

void showAgreement(AgreementState& state) { state.textShown = true; }

void toggleAgreement(AgreementState& state) {
  if (state.textShown) {
    state.textShown = false;
    state.agreeShown = false;
    return;
  }
  showAgreement(state);
  if (state.ticked) state.agreeShown = true;
}

void acceptAgreement(AgreementState& state) {
  state.read = true;
  state.ticked = true;
  state.textShown = false;
  state.agreeShown = false;
}

std::optional<LoginNotice> tickAgreement(AgreementState& state, bool ticked) {
  if (ticked && !state.read) {
    state.ticked = false;
    return LoginNotice{"提示", "您还没有阅读完使用协议，是否查看？", "查看&&取消"};
  }
  state.ticked = ticked;
  return std::nullopt;
}

int scrollAgreement(AgreementState& state, int position, int characterCount) {
  state.position = std::clamp(position, 0, 100);
  if (state.position > 96) state.agreeShown = true;
  return static_cast<int>(static_cast<long long>(characterCount) * state.position / 100);
}

void agreementEndInView(AgreementState& state) {
  if (state.textShown) state.agreeShown = true;
}

int wheelAgreement(AgreementState& state, int wheelDelta, int characterCount) {
  int step = wheelDelta < 0 ? 2 : wheelDelta > 0 ? -2 : 0;
  return scrollAgreement(state, state.position + step, characterCount);
}

}  // namespace qinglan
