// Signed-in players: a few accounts of the fuzzer's own, registered on the
// first run against a zone and signed into at the start of each run, send
// every request type with their real credentials and random, mutated
// values, so the features behind the sign-in check are fuzzed too. They
// sign in before the anonymous traffic starts: its random wrong passwords
// make later sign-ins from the same address wait.

#include <array>

#include "core/request_envelope.h"
#include "core/response_dispatcher.h"
#include "protocol/json_document.h"
#include "protocol/pack_framer.h"
#include "protocol/request_table.h"
#include "zone_fuzz/fuzz_parts.h"

namespace qinglan::fuzz {
namespace {

constexpr std::string_view kPassword = "fuzz-player-password";
constexpr std::array<std::string_view, 3> kNames = {"试刀甲", "试刀乙", "试刀丙"};
constexpr std::chrono::milliseconds kAnswerWait{5000};

std::string accountOf(std::size_t index) { return "fuzzplayer" + std::to_string(index + 1); }

// 32 hexadecimal digits of the fuzzer's own, one per account.
std::string machineCodeOf(std::size_t index) {
  std::string code(32, 'f');
  code.back() = static_cast<char>('0' + index);
  return code;
}

// The text of the next message of `kind`, within the wait.
std::optional<std::string> awaitMessage(RawSocket& socket, const WireCodec& codec, PackFramer& framer,
                                        MessageKind kind) {
  const auto deadline = after(kAnswerWait);
  std::vector<std::string> bodies;
  for (;;) {
    for (const std::string& body : bodies) {
      auto message = decodeMessage(codec, body);
      if (message && message->kind == kind) return message->data;
    }
    bodies.clear();
    std::string in;
    if (socket.receiveSome(in, deadline) != RawSocket::Got::Data) return std::nullopt;
    framer.feed(in, bodies);
  }
}

std::string playerRequest(Rng& rng, const SessionCredentials& credentials) {
  auto types = requestTypes();
  const RequestType& type = types[pick(rng, 0, types.size() - 1)];
  std::vector<std::string> values;
  for (std::size_t i = 0; i < type.fields.size(); ++i) values.push_back(randomFieldText(rng));
  std::string json = buildRequest(type.name, credentials, values);
  if (chance(rng, 15) && !json.empty()) {
    // A value of the wrong kind where a text belongs.
    JsonDocument doc;
    if (doc.parse(json) && !type.fields.empty()) {
      doc.setJson("数据/" + std::string(type.fields[pick(rng, 0, type.fields.size() - 1)]),
                  chance(rng, 50) ? "[1,2,{\"a\":null}]" : "123456789012");
      json = doc.toText();
    }
  }
  return json;
}

}  // namespace

struct PlayerSession {
  RawSocket socket;
  PackFramer framer;
  SessionCredentials credentials;
};

PlayerSessions::PlayerSessions() = default;
PlayerSessions::~PlayerSessions() = default;
PlayerSessions::PlayerSessions(PlayerSessions&&) noexcept = default;

PlayerSessions signInPlayers(const FuzzOptions& options, const WireCodec& codec, FuzzReport& report) {
  PlayerSessions sessions;
  for (std::size_t i = 0; i < options.players && i < kNames.size(); ++i) {
    auto session = std::make_unique<PlayerSession>();
    if (!session->socket.connect(options.host, options.gamePort)) continue;
    if (!awaitMessage(session->socket, codec, session->framer, MessageKind::Connect)) continue;
    const SessionCredentials credentials{accountOf(i), std::string(kPassword)};
    auto send = [&](std::string_view type, std::initializer_list<std::string_view> values) {
      return session->socket.sendAll(framePack(codec.encryptBody(buildRequest(type, credentials, values))));
    };
    // Registered on the first run; "already registered" on later ones.
    const std::string machine = machineCodeOf(i);
    if (!send("注册", {machine}) || !awaitMessage(session->socket, codec, session->framer, MessageKind::Register))
      continue;
    if (!send("登录", {machine})) continue;
    const auto signedIn = awaitMessage(session->socket, codec, session->framer, MessageKind::Login);
    if (!signedIn || (*signedIn != "登陆成功" && *signedIn != "暂无角色")) {
      ++report.playerSignInsRefused;
      continue;
    }
    if (*signedIn == "暂无角色") {
      if (!send("新建角色", {"女", kNames[i]}) ||
          !awaitMessage(session->socket, codec, session->framer, MessageKind::CreateCharacter))
        continue;
    }
    session->credentials = credentials;
    sessions.list.push_back(std::move(session));
  }
  return sessions;
}

void fuzzSignedIn(PlayerSessions& sessions, const WireCodec& codec, Rng& rng, FuzzReport& report) {
  if (sessions.list.empty()) return;
  PlayerSession& session = *sessions.list[pick(rng, 0, sessions.list.size() - 1)];
  if (!session.socket.isOpen()) return;
  for (std::size_t n = pick(rng, 1, 8); n > 0; --n) {
    std::string json = playerRequest(rng, session.credentials);
    if (json.empty()) continue;
    if (!session.socket.sendAll(framePack(codec.encryptBody(json)))) {
      session.socket.close();  // the zone let it go (a pack it would not take): the others go on
      return;
    }
    ++report.playerRequests;
  }
  // Read what came back, so the zone never has to drop a player who does not read.
  std::string in;
  while (session.socket.receiveSome(in, after(std::chrono::milliseconds(chance(rng, 20) ? 20 : 2))) ==
         RawSocket::Got::Data) {
    std::vector<std::string> bodies;
    session.framer.feed(in, bodies);
    in.clear();
    for (const std::string& body : bodies) {
      auto message = decodeMessage(codec, body);
      if (message && message->kind != MessageKind::Login && message->kind != MessageKind::Register)
        ++report.playerAnswers;
    }
  }
}

}  // namespace qinglan::fuzz
