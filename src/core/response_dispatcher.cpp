#include "core/response_dispatcher.h"

#include "core/json_document.h"
#include "core/message_router.h"
#include "core/ui_hand_over.h"
#include "core/wire_codec.h"

namespace qinglan {

std::optional<DecodedMessage> decodeMessageText(std::string_view jsonText) {
  if (jsonText.empty()) return std::nullopt;
  JsonDocument doc;
  if (!doc.parse(jsonText)) return std::nullopt;
  auto kind = findMessageKind(doc.text("类型"));
  if (!kind) return std::nullopt;
  return DecodedMessage{*kind, doc.text("数据")};
}

std::optional<DecodedMessage> decodeMessage(const WireCodec& codec, std::string_view body) {
  return decodeMessageText(codec.decryptBody(body));
}

void ResponseDispatcher::dispatch(std::string_view body) {
  auto message = decodeMessage(codec_, body);
  if (!message) return;
  handOver_.runOnUi([&] { handler_.handle(message->kind, message->data); });
}

}  // namespace qinglan
