#include "account/character_creation.h"

#include "account/account_rules.h"
#include "protocol/text.h"

namespace qinglan {

bool isValidCharacterName(std::string_view name) {
  return !name.empty() && passesAccountRule(name, AccountRule::Registration) && lineContaining(name, "道号") == 0;
}

bool nameBoxClearsOnFocus(std::string_view text) { return text == kNameHint; }

std::string creationConfirmText(std::string_view name, std::string_view gender) {
  std::string text = "当前道号：";
  text += name;
  text += "\r\n当前选择为";
  text += gender;
  text += "修，是否开启修仙之路？";
  return text;
}

CreationRequest prepareCreation(std::string_view name, const GenderBoxes& boxes) {
  CreationRequest request;
  request.gender = boxes.gender();
  request.nameAccepted = isValidCharacterName(name);
  if (request.nameAccepted) request.confirmText = creationConfirmText(name, request.gender);
  return request;
}

CreationAnswer creationAnswer(std::string_view data) {
  if (data == kCreatedAnswer) return CreationAnswer{true, {}};
  return CreationAnswer{false, std::string(data)};
}

}  // namespace qinglan
