#pragma once
// The request envelope {"类型":…,"数据":{"账号":…,"密码":…, fields…}} and the
// one way requests leave the client.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace qinglan {

class WireCodec;

// Account and password of the signed-in player; set when 登录 is sent and
// copied into every later request.
struct SessionCredentials {
  std::string account;
  std::string password;
};

// Anything that takes one pack body: the server session, or a test recorder.
class PackSink {
 public:
  virtual ~PackSink() = default;
  virtual bool sendPack(std::string_view body) = 0;
};

// The JSON text of a request. `values` fill the type's fields in table order;
// an unknown type or a wrong number of values gives an empty text.
std::string buildRequest(std::string_view type, const SessionCredentials& credentials,
                         std::initializer_list<std::string_view> values = {});
// The same, with values decided at run time (a prompt that serves several
// requests).
std::string buildRequest(std::string_view type, const SessionCredentials& credentials,
                         std::span<const std::string> values);

// Builds, enciphers and sends requests. Nothing waits for an answer and a
// failed send is not reported further than the return value.
class RequestSender {
 public:
  RequestSender(const WireCodec& codec, PackSink& sink, const SessionCredentials& credentials)
      : codec_(codec), sink_(sink), credentials_(credentials) {}

  // Enciphers a JSON text and sends it as one pack; nothing goes out for an
  // empty ciphertext.
  bool sendRequest(std::string_view jsonText);

  // A request carrying the session credentials.
  bool send(std::string_view type, std::initializer_list<std::string_view> values = {});
  bool send(std::string_view type, std::span<const std::string> values);
  // A request carrying the given account and password instead (登录, 注册).
  bool sendAs(const SessionCredentials& typed, std::string_view type,
              std::initializer_list<std::string_view> values = {});

  bool sendBare(std::string_view type) { return send(type); }
  bool sendSect(std::string_view type, std::string_view value) { return send(type, {value}); }
  bool sendDungeonState(std::string_view dungeon) { return send("副本_置状态", {dungeon}); }

  const SessionCredentials& credentials() const { return credentials_; }

 private:
  const WireCodec& codec_;
  PackSink& sink_;
  const SessionCredentials& credentials_;
};

}  // namespace qinglan
