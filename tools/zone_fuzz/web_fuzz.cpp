// Connections to the web port: valid, odd, huge, pipelined and broken
// requests, sent whole or in pieces.

#include <array>

#include "zone_fuzz/fuzz_parts.h"

namespace qinglan::fuzz {
namespace {

std::string percentEncoded(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : bytes) {
    out += '%';
    out += kHex[ch >> 4];
    out += kHex[ch & 0x0F];
  }
  return out;
}

std::string queryValue(Rng& rng) {
  std::string text = randomFieldText(rng);
  return chance(rng, 80) ? percentEncoded(text) : text;  // sometimes raw, spaces and all
}

std::string knownTarget(Rng& rng) {
  static const std::array<const char*, 14> paths = {"/",
                                                    "/index/api/gg",
                                                    "/index/api/qu",
                                                    "/yz.php?type=",
                                                    "/xianyun/xieyi.txt",
                                                    "/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE.json",
                                                    "/index/api/touxiang?username=",
                                                    "/index/zongmen?user=",
                                                    "/index/huodong",
                                                    "/index/paihangbang",
                                                    "/static/qinglan.css",
                                                    "/chat/api/state?user=",
                                                    "/index/api/paihang",
                                                    "/index/api/zongmen?user="};
  std::string target = paths[pick(rng, 0, paths.size() - 1)];
  if (target.back() == '=') target += queryValue(rng);
  if (target.find("/chat/") == 0) target += "&pass=" + queryValue(rng) + "&since=" + queryValue(rng);
  return target;
}

std::string chatPost(Rng& rng, bool honestLength) {
  std::string body = chance(rng, 70) ? "{\"user\":\"" + randomFieldText(rng) + "\",\"pass\":\"" + randomFieldText(rng) +
                                           "\",\"text\":\"" + randomFieldText(rng) + "\"}"
                                     : randomBytes(rng, pick(rng, 0, 3000));
  std::size_t claimed = honestLength ? body.size() : pick(rng, 0, 40000);
  return "POST /chat/api/post HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(claimed) + "\r\n\r\n" + body;
}

std::string oneRequest(Rng& rng) {
  switch (pick(rng, 0, 9)) {
    case 0:
    case 1:
    case 2: return httpGet(knownTarget(rng), chance(rng, 50));
    case 3: return chatPost(rng, true);
    case 4: return chatPost(rng, false);
    case 5:  // a line of noise
      return randomBytes(rng, pick(rng, 1, 300)) + "\r\n\r\n";
    case 6: {  // many, long or binary headers
      std::string request = "GET " + knownTarget(rng) + " HTTP/1.1\r\n";
      for (std::size_t n = pick(rng, 1, 200); n > 0; --n)
        request += chance(rng, 80) ? "X-" + std::to_string(n) + ": " + randomBytes(rng, pick(rng, 0, 200)) + "\r\n"
                                   : randomBytes(rng, pick(rng, 0, 100)) + "\r\n";
      return request + "\r\n";
    }
    case 7:
      return "POST /chat/api/post HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n";
    case 8:  // a line past every limit
      return "GET /" + std::string(pick(rng, 8000, 70000), 'a') + " HTTP/1.1\r\n\r\n";
    default: {  // odd but legal corners
      static const std::array<const char*, 5> odd = {
          "GET http://127.0.0.1/index/api/gg HTTP/1.1\r\nHost: x\r\n\r\n", "GET /index/api/gg HTTP/1.0\r\n\r\n",
          "GET /static/qinglan.css HTTP/1.1\r\nRange: bytes=0-10,5-1,-3\r\n\r\n",
          "POST /chat/api/post HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
          "OPTIONS * HTTP/1.1\r\n\r\n"};
      return odd[pick(rng, 0, odd.size() - 1)];
    }
  }
}

}  // namespace

void fuzzWebConnection(const FuzzOptions& options, Rng& rng, FuzzReport& report) {
  RawSocket socket;
  if (!socket.connect(options.host, options.httpPort)) return;
  ++report.webConnections;
  std::string requests;
  for (std::size_t n = pick(rng, 1, 4); n > 0; --n) {
    requests += oneRequest(rng);
    ++report.webRequests;
  }
  std::string_view rest(requests);
  while (!rest.empty()) {
    std::size_t n = chance(rng, 60) ? rest.size() : pick(rng, 1, rest.size());
    if (!socket.sendAll(rest.substr(0, n))) break;
    rest.remove_prefix(n);
  }
  std::string answers;
  auto deadline = after(std::chrono::milliseconds(pick(rng, 0, 30)));
  while (socket.receiveSome(answers, deadline) == RawSocket::Got::Data) answers.clear();
  if (chance(rng, 30)) {
    socket.abort();
  } else {
    socket.close();
  }
}

std::string probeWeb(const FuzzOptions& options) {
  RawSocket socket;
  if (!socket.connect(options.host, options.httpPort)) return "web port: cannot connect";
  auto reply = httpExchange(socket, httpGet("/index/api/gg"), std::chrono::milliseconds(3000));
  if (!reply) return "web port: no answer within 3 s";
  if (reply->status != 200) return "web port: the announcement came back " + std::to_string(reply->status);
  return {};
}

}  // namespace qinglan::fuzz
