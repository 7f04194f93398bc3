#include "core/response_dispatcher.h"

#include "core/message_router.h"
#include "core/ui_hand_over.h"
#include "protocol/json_document.h"
#include "protocol/wire_codec.h"

namespace qinglan {

std::optional<ParsedMessage> parseMessage(std::string jsonText) {
  if (jsonText.empty()) return std::nullopt;
  JsonDocument doc;
  if (!doc.parse(std::move(jsonText))) return std::nullopt;
  auto kind = findMessageKind(doc.text("类型"));
  if (!kind) return std::nullopt;
  doc.keepOnly("数据");
  return ParsedMessage{*kind, std::move(doc)};
}

std::optional<DecodedMessage> decodeMessageText(std::string_view jsonText) {
  auto message = parseMessage(std::string(jsonText));
  if (!message) return std::nullopt;
  return DecodedMessage{message->kind, message->data.text({})};
}

std::optional<DecodedMessage> decodeMessage(const WireCodec& codec, std::string_view body) {
  return decodeMessageText(codec.decryptBody(body));
}

void ResponseDispatcher::dispatch(std::string_view body) {
  auto message = parseMessage(codec_.decryptBody(body));
  if (!message) return;
  handOver_.runOnUi([&] { handler_.handleParsed(message->kind, std::move(message->data)); });
}

}  // namespace qinglan
