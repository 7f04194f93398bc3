// Connections to the game port: valid, mutated and broken packs, split and
// coalesced at random, closed politely or with a reset.

#include "core/response_dispatcher.h"
#include "protocol/json_document.h"
#include "protocol/pack_framer.h"
#include "protocol/request_table.h"
#include "zone_fuzz/fuzz_parts.h"

namespace qinglan::fuzz {
namespace {

std::string packHeader(std::uint32_t flag, std::uint32_t length) {
  std::uint32_t word = (flag << 22) | (length & 0x3FFFFF);
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
  return out;
}

std::string randomRequestJson(Rng& rng) {
  auto types = requestTypes();
  const RequestType& type = types[pick(rng, 0, types.size() - 1)];
  JsonDocument doc;
  doc.setText("类型", chance(rng, 90) ? std::string(type.name) : randomFieldText(rng));
  doc.setJson("数据", "{}");
  doc.setText("数据/账号", randomFieldText(rng));
  doc.setText("数据/密码", randomFieldText(rng));
  for (std::string_view field : type.fields)
    if (chance(rng, 90)) doc.setText("数据/" + std::string(field), randomFieldText(rng));
  return doc.toText();
}

std::string mutated(Rng& rng, std::string text) {
  if (text.empty()) return text;
  switch (pick(rng, 0, 3)) {
    case 0:  // flipped bytes
      for (std::size_t n = pick(rng, 1, 8); n > 0; --n)
        text[pick(rng, 0, text.size() - 1)] ^= static_cast<char>(pick(rng, 1, 255));
      return text;
    case 1: return text.substr(0, pick(rng, 0, text.size() - 1));  // cut short
    case 2: return text.insert(pick(rng, 0, text.size()), randomBytes(rng, pick(rng, 1, 40)));
    default: return text + text;
  }
}

std::string deepJson(Rng& rng) {
  std::size_t depth = pick(rng, 5, 3000);
  return "{\"类型\":\"基础三属性\",\"数据\":" + std::string(depth, chance(rng, 50) ? '[' : '{') + "}";
}

std::string onePack(const WireCodec& codec, Rng& rng) {
  switch (pick(rng, 0, 9)) {
    case 0:
    case 1:
    case 2: return framePack(codec.encryptBody(randomRequestJson(rng)));
    case 3: return framePack(codec.encryptBody(mutated(rng, randomRequestJson(rng))));
    case 4: return framePack(codec.encryptBody(randomBytes(rng, pick(rng, 1, 2000))));
    case 5: return framePack(randomBytes(rng, pick(rng, 1, 3000)));  // not enciphered at all
    case 6:
      return packHeader(static_cast<std::uint32_t>(pick(rng, 0, 1023)), static_cast<std::uint32_t>(pick(rng, 0, 64))) +
             randomBytes(rng, pick(rng, 0, 64));
    case 7:  // a length the bytes never fill, or past the zone's limit
      return packHeader(kPackFlag, static_cast<std::uint32_t>(pick(rng, 1, kMaxPackBody))) +
             randomBytes(rng, pick(rng, 0, 200));
    case 8: return framePack(codec.encryptBody(deepJson(rng)));
    default: return randomBytes(rng, pick(rng, 1, 100));
  }
}

// Split at random, as a slow or odd network would deliver it.
bool sendInPieces(RawSocket& socket, Rng& rng, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = chance(rng, 50) ? bytes.size() : pick(rng, 1, bytes.size());
    if (!socket.sendAll(bytes.substr(0, n))) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

}  // namespace

void fuzzGameConnection(const FuzzOptions& options, const WireCodec& codec, Rng& rng, FuzzReport& report) {
  RawSocket socket;
  if (!socket.connect(options.host, options.gamePort)) return;
  ++report.gameConnections;
  std::string pending;
  bool open = true;
  for (std::size_t n = pick(rng, 1, 12); n > 0 && open; --n) {
    pending += onePack(codec, rng);
    ++report.gameFrames;
    if (chance(rng, 50)) {
      open = sendInPieces(socket, rng, pending);
      pending.clear();
    }
  }
  if (open) sendInPieces(socket, rng, pending);
  if (chance(rng, 60)) {
    std::string answers;
    socket.receiveSome(answers, after(std::chrono::milliseconds(pick(rng, 0, 20))));
  }
  if (chance(rng, 30)) {
    socket.abort();
  } else {
    socket.close();
  }
}

std::string probeGame(const FuzzOptions& options, const WireCodec& codec) {
  RawSocket socket;
  if (!socket.connect(options.host, options.gamePort)) return "game port: cannot connect";
  auto deadline = after(std::chrono::milliseconds(3000));
  PackFramer framer;
  std::string in;
  for (;;) {
    if (socket.receiveSome(in, deadline) != RawSocket::Got::Data) return "game port: no greeting within 3 s";
    std::vector<std::string> bodies;
    framer.feed(in, bodies);
    in.clear();
    for (const std::string& body : bodies) {
      auto message = decodeMessage(codec, body);
      if (message && message->kind == MessageKind::Connect) return {};
      return "game port: the first message is not the greeting";
    }
  }
}

}  // namespace qinglan::fuzz
