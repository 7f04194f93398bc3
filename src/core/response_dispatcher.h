#pragma once
// Turns each pack body from the server into (type, data) and hands it to the
// UI thread, waiting until its handler has run. Anything undecipherable,
// unparsable or of an unknown type is dropped without a trace.

#include <optional>
#include <string>
#include <string_view>

#include "core/protocol_names.h"
#include "protocol/json_document.h"

namespace qinglan {

class WireCodec;
class UiHandOver;
class MessageHandler;

struct DecodedMessage {
  MessageKind kind;
  std::string data;  // 数据 as text
};

// A message as the dispatcher hands it on: 数据 still parsed, as the
// document's root.
struct ParsedMessage {
  MessageKind kind;
  JsonDocument data;
};

// Parse and find the type of one JSON text (taken over, parsed in place);
// nothing for a dropped one.
std::optional<ParsedMessage> parseMessage(std::string jsonText);

// Decipher, parse and find the type of one body; nothing for a dropped one.
std::optional<DecodedMessage> decodeMessage(const WireCodec& codec, std::string_view body);
// The same from plain JSON text.
std::optional<DecodedMessage> decodeMessageText(std::string_view jsonText);

class ResponseDispatcher {
 public:
  ResponseDispatcher(const WireCodec& codec, UiHandOver& handOver, MessageHandler& handler)
      : codec_(codec), handOver_(handOver), handler_(handler) {}

  // Called on the io thread for every received body, one at a time.
  void dispatch(std::string_view body);

 private:
  const WireCodec& codec_;
  UiHandOver& handOver_;
  MessageHandler& handler_;
};

}  // namespace qinglan
