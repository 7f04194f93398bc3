#include "zone/connection/zone_limits.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace qinglan::zone {

std::chrono::milliseconds FailureDelayPolicy::delayAfter(int failures) const {
  if (failures <= freeFailures) return std::chrono::milliseconds(0);
  std::chrono::milliseconds delay = firstDelay;
  for (int n = freeFailures + 1; n < failures && delay < maxDelay; ++n) delay *= 2;
  return std::min(delay, maxDelay);
}

namespace {

using Ms = std::chrono::milliseconds;

struct LimitRule {
  std::string name;
  std::string meaning;
  long long low;
  long long high;
  std::function<long long(const ZoneLimits&)> get;
  std::function<void(ZoneLimits&, long long)> set;
};

template <typename T>
LimitRule count(const char* name, const char* meaning, long long low, long long high, T ZoneLimits::*field) {
  return {name,
          meaning,
          low,
          high,
          [field](const ZoneLimits& l) { return static_cast<long long>(l.*field); },
          [field](ZoneLimits& l, long long v) { l.*field = static_cast<T>(v); }};
}

LimitRule millis(const char* name, const char* meaning, long long low, Ms ZoneLimits::*field) {
  return {name,
          meaning,
          low,
          3'600'000,
          [field](const ZoneLimits& l) { return static_cast<long long>((l.*field).count()); },
          [field](ZoneLimits& l, long long v) { l.*field = Ms(v); }};
}

// The three knobs of a delay policy, named "<prefix>-free-failures" and so on.
void addPolicy(std::vector<LimitRule>& rules, const std::string& prefix, std::string what,
               FailureDelayPolicy ZoneLimits::*policy) {
  rules.push_back({prefix + "-free-failures", what, 0, 1000,
                   [policy](const ZoneLimits& l) { return static_cast<long long>((l.*policy).freeFailures); },
                   [policy](ZoneLimits& l, long long v) { (l.*policy).freeFailures = static_cast<int>(v); }});
  rules.push_back({prefix + "-delay-ms", "the first such wait; it doubles with each further failure", 1, 3'600'000,
                   [policy](const ZoneLimits& l) { return static_cast<long long>((l.*policy).firstDelay.count()); },
                   [policy](ZoneLimits& l, long long v) { (l.*policy).firstDelay = Ms(v); }});
  rules.push_back({prefix + "-max-delay-ms", "the longest such wait", 1, 3'600'000,
                   [policy](const ZoneLimits& l) { return static_cast<long long>((l.*policy).maxDelay.count()); },
                   [policy](ZoneLimits& l, long long v) { (l.*policy).maxDelay = Ms(v); }});
}

const std::vector<LimitRule>& limitRules() {
  static const std::vector<LimitRule> rules = [] {
    std::vector<LimitRule> s;
    s.push_back(count("game-connections", "game connections in all", 1, 1'000'000, &ZoneLimits::maxConnections));
    s.push_back(count("game-per-address", "game connections from one address (an IPv6 /64)", 1, 1'000'000,
                      &ZoneLimits::maxConnectionsPerAddress));
    s.push_back(millis("pack-timeout-ms", "time from a pack's first byte to its last", 1, &ZoneLimits::packTimeout));
    s.push_back(count("accounts-per-machine",
                      "accounts one machine code may register (more to try several players on one computer)", 1, 1'000,
                      &ZoneLimits::accountsPerMachine));
    s.push_back(count("registrations-per-address", "accounts one address (an IPv6 /64) may register in a day", 1,
                      1'000'000, &ZoneLimits::registrationsPerAddressPerDay));
    s.push_back(count("sign-ins-per-address", "sign-ins and registrations waiting or being checked per address", 1,
                      1'000'000, &ZoneLimits::signInsPerAddress));
    s.push_back(count("sign-ins-per-account",
                      "sign-ins waiting or being checked per account, from addresses that never signed into it", 1,
                      1'000'000, &ZoneLimits::signInsPerAccount));
    s.push_back(
        count("password-iterations",
              "PBKDF2 rounds for passwords set from now on (stored ones keep theirs); lower only for tests and soaks",
              1000, 10'000'000, &ZoneLimits::kdfIterations));
    addPolicy(s, "sign-in",
              "wrong sign-ins per address and per account before each further one makes the next try wait",
              &ZoneLimits::signInFailures);
    s.push_back(count("web-connections", "web connections in all", 1, 1'000'000, &ZoneLimits::webConnections));
    s.push_back(count("web-per-address", "web connections from one address (an IPv6 /64)", 1, 1'000'000,
                      &ZoneLimits::webConnectionsPerAddress));
    s.push_back(
        millis("web-head-timeout-ms",
               "time to send a whole request, from the connect (on a kept-alive connection, from its first byte)", 1,
               &ZoneLimits::webHeadTimeout));
    s.push_back(
        millis("web-keep-alive-ms", "how long an idle kept-alive connection stays open", 1, &ZoneLimits::webKeepAlive));
    s.push_back(count("web-max-line", "bytes of a request line (414 past it)", 64, 1'000'000, &ZoneLimits::webMaxLine));
    s.push_back(count("web-max-head", "bytes of a request line and headers (431 past it)", 64, 1'000'000,
                      &ZoneLimits::webMaxHead));
    s.push_back(count("web-max-body", "bytes of a request body (413 past it)", 0, 16'000'000, &ZoneLimits::webMaxBody));
    s.push_back(count("web-workers", "threads that answer whole requests", 1, 256, &ZoneLimits::webWorkers));
    s.push_back(count("web-downloads-per-address",
                      "client program downloads going out at once to one address (503 past it)", 1, 1'000'000,
                      &ZoneLimits::webDownloadsPerAddress));
    addPolicy(s, "chat",
              "wrong chat digests per user and per address before each further one holds back the next answers",
              &ZoneLimits::chatFailures);
    s.push_back({"log-interval-s", "window of the log's repeat limit", 1, 86400,
                 [](const ZoneLimits& l) { return static_cast<long long>(l.logInterval.count()); },
                 [](ZoneLimits& l, long long v) { l.logInterval = std::chrono::seconds(v); }});
    s.push_back(count("log-burst", "lines of one kind about one address per window (refusals: one)", 1, 1'000'000,
                      &ZoneLimits::logBurst));
    return s;
  }();
  return rules;
}

}  // namespace

std::vector<LimitInfo> describeLimits(const ZoneLimits& limits) {
  std::vector<LimitInfo> out;
  for (const LimitRule& rule : limitRules()) out.push_back({rule.name, std::to_string(rule.get(limits)), rule.meaning});
  return out;
}

std::optional<std::string> setLimit(ZoneLimits& limits, std::string_view assignment) {
  auto equals = assignment.find('=');
  if (equals == std::string_view::npos) return "--limit wants NAME=VALUE, not " + std::string(assignment);
  std::string_view name = assignment.substr(0, equals);
  std::string_view text = assignment.substr(equals + 1);
  auto rule =
      std::find_if(limitRules().begin(), limitRules().end(), [&](const LimitRule& s) { return name == s.name; });
  if (rule == limitRules().end()) return "unknown limit " + std::string(name);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < rule->low || value > rule->high)
    return "limit " + std::string(name) + " wants a whole number from " + std::to_string(rule->low) + " to " +
           std::to_string(rule->high);
  rule->set(limits, value);
  return std::nullopt;
}

}  // namespace qinglan::zone
