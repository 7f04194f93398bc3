#pragma once
// Who is signed in, shared by the game (which signs players in and out) and
// the web pages (the chat room shows them and checks their chat digest).
// Thread-safe; holds no password, only the digest the chat room checks.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"

namespace qinglan::zone {

class OnlineRegistry {
 public:
  // `account` as typed at login; `name` empty until a character exists.
  void signIn(const std::string& accountKey, const std::string& account, const std::string& name,
              const std::string& chatDigest);
  void setName(const std::string& accountKey, const std::string& name);
  void signOut(const std::string& accountKey);

  // 道号 of the signed-in players that have a character, sorted.
  std::vector<std::string> names() const;
  std::size_t count() const;
  // The 道号 of the player whose account and chat digest these are; nothing
  // for a wrong pair, a player who is not signed in or has no character.
  std::optional<std::string> chatName(const std::string& accountKey, const std::string& digest) const;

 private:
  struct Entry {
    std::string account;
    std::string name;
    std::string chatDigest;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

struct ChatLine {
  std::uint64_t serial = 0;
  std::string time;  // hh:mm:ss
  std::string name;
  std::string text;
};

// The last lines of the chat room, numbered so pages can ask for what is new.
class ChatLog {
 public:
  explicit ChatLog(std::size_t keep = 200) : keep_(keep) {}
  std::uint64_t post(const std::string& name, const std::string& text, const DateTime& at);
  std::vector<ChatLine> since(std::uint64_t serial) const;

 private:
  mutable std::mutex mutex_;
  std::size_t keep_;
  std::uint64_t next_ = 1;
  std::vector<ChatLine> lines_;
};

// A line as the room shows it: control characters dropped, blanks trimmed,
// at most `maxCharacters` characters; empty when nothing is left.
std::string cleanChatText(std::string_view text, std::size_t maxCharacters);

}  // namespace qinglan::zone
