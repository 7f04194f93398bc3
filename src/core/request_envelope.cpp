#include "core/request_envelope.h"

#include "protocol/json_document.h"
#include "protocol/request_table.h"
#include "protocol/wire_codec.h"

namespace qinglan {

namespace {

template <typename Values>
std::string buildFrom(std::string_view type, const SessionCredentials& credentials, const Values& values) {
  auto row = findRequestType(type);
  if (!row || row->fields.size() != values.size()) return {};
  JsonDocument doc;
  doc.setText("类型", type);
  doc.setText("数据/账号", credentials.account);
  doc.setText("数据/密码", credentials.password);
  auto value = values.begin();
  for (std::string_view field : row->fields) {
    doc.setText(std::string("数据/").append(field), *value++);
  }
  return doc.toText();
}

}  // namespace

std::string buildRequest(std::string_view type, const SessionCredentials& credentials,
                         std::initializer_list<std::string_view> values) {
  return buildFrom(type, credentials, values);
}

std::string buildRequest(std::string_view type, const SessionCredentials& credentials,
                         std::span<const std::string> values) {
  return buildFrom(type, credentials, values);
}

bool RequestSender::sendRequest(std::string_view jsonText) {
  std::string body = codec_.encryptBody(jsonText);
  if (body.empty()) return false;
  return sink_.sendPack(body);
}

bool RequestSender::send(std::string_view type, std::initializer_list<std::string_view> values) {
  return sendAs(credentials_, type, values);
}

bool RequestSender::send(std::string_view type, std::span<const std::string> values) {
  std::string text = buildRequest(type, credentials_, values);
  if (text.empty()) return false;
  return sendRequest(text);
}

bool RequestSender::sendAs(const SessionCredentials& typed, std::string_view type,
                           std::initializer_list<std::string_view> values) {
  std::string text = buildRequest(type, typed, values);
  if (text.empty()) return false;
  return sendRequest(text);
}

}  // namespace qinglan
