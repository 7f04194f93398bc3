#include "zone/connection/online_registry.h"

#include <algorithm>

#include "protocol/text.h"
#include "protocol/timestamp_format.h"
#include "zone/connection/password_hash.h"
#include "zone/connection/peer_address.h"

namespace qinglan::zone {

void OnlineRegistry::signIn(const std::string& accountKey, const std::string& account, const std::string& name,
                            const std::string& chatDigest, const std::string& address) {
  std::lock_guard lock(mutex_);
  entries_[accountKey] = Entry{account, name, chatDigest, address};
}

void OnlineRegistry::setName(const std::string& accountKey, const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(accountKey);
  if (it != entries_.end()) it->second.name = name;
}

void OnlineRegistry::signOut(const std::string& accountKey) {
  std::lock_guard lock(mutex_);
  entries_.erase(accountKey);
}

std::vector<std::string> OnlineRegistry::names() const {
  std::vector<std::string> out;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, entry] : entries_)
      if (!entry.name.empty()) out.push_back(entry.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::size_t OnlineRegistry::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

OnlineRegistry::ChatAnswer OnlineRegistry::chatName(const std::string& accountKey, const std::string& digest,
                                                    const std::string& address) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(accountKey);
  if (it == entries_.end() || it->second.name.empty() || !sameHost(it->second.address, address))
    return {ChatCheck::NotHere, {}};
  if (!sameBytes(it->second.chatDigest, asciiLower(digest))) return {ChatCheck::WrongDigest, {}};
  return {ChatCheck::Accepted, it->second.name};
}

std::uint64_t ChatLog::post(const std::string& name, const std::string& text, const DateTime& at) {
  std::lock_guard lock(mutex_);
  lines_.push_back({next_, clockStamp(at), name, text});
  if (lines_.size() > keep_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() - keep_));
  return next_++;
}

std::vector<ChatLine> ChatLog::since(std::uint64_t serial) const {
  std::lock_guard lock(mutex_);
  std::vector<ChatLine> out;
  for (const auto& line : lines_)
    if (line.serial > serial) out.push_back(line);
  return out;
}

std::string cleanChatText(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  std::size_t kept = 0;
  for (std::string_view ch : splitCharacters(text)) {
    char32_t cp = 0;
    decodeUtf8(ch, 0, cp);
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;
    if (kept == maxCharacters) break;
    out.append(ch);
    ++kept;
  }
  auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  auto last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

}  // namespace qinglan::zone
