#include "zone/web/chat_guard.h"

#include <algorithm>

#include "zone/connection/peer_address.h"

namespace qinglan::zone {

ChatGuard::Verdict ChatGuard::check(const OnlineRegistry& online, const std::string& accountKey,
                                    const std::string& digest, const std::string& address, TimePoint now) {
  const std::string fromKey = "address " + addressGroup(address);
  const std::string userKey = "user " + accountKey;
  auto wait = std::max(failures_.wait(fromKey, now), failures_.wait(userKey, now));
  if (wait.count() > 0) return {std::nullopt, true, std::max(wait, failures_.failed(fromKey, now))};
  auto answer = online.chatName(accountKey, digest, address);
  switch (answer.check) {
    case OnlineRegistry::ChatCheck::Accepted:
      failures_.forget(userKey);
      return {answer.name, false, std::chrono::milliseconds(0)};
    case OnlineRegistry::ChatCheck::WrongDigest: {
      auto hold = failures_.failed(fromKey, now);
      return {std::nullopt, false, std::max(hold, failures_.failed(userKey, now))};
    }
    case OnlineRegistry::ChatCheck::NotHere: break;
  }
  return {std::nullopt, false, failures_.failed(fromKey, now)};
}

}  // namespace qinglan::zone
