#pragma once
// Who is signed in, shared by the game (which signs players in and out) and
// the web pages (the chat room shows them and checks their chat digest).
// Thread-safe; holds no password, only the digest the chat room checks and
// the address the player signed in from: the digest never changes and is
// cheap to guess at, so only that machine may use it.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocol/clock.h"

namespace qinglan::zone {

class OnlineRegistry {
 public:
  // `account` as typed at login; `name` empty until a character exists.
  void signIn(const std::string& accountKey, const std::string& account, const std::string& name,
              const std::string& chatDigest, const std::string& address);
  void setName(const std::string& accountKey, const std::string& name);
  void signOut(const std::string& accountKey);

  // 道号 of the signed-in players that have a character, sorted.
  std::vector<std::string> names() const;
  std::size_t count() const;
  enum class ChatCheck { Accepted, WrongDigest, NotHere };
  struct ChatAnswer {
    ChatCheck check = ChatCheck::NotHere;
    std::string name;  // the 道号 when accepted
  };
  // Whether this account and chat digest, sent from `address`, speak for a
  // signed-in player with a character. NotHere: nobody such is signed in, or
  // not from that machine, so the digest was not looked at.
  ChatAnswer chatName(const std::string& accountKey, const std::string& digest, const std::string& address) const;

 private:
  struct Entry {
    std::string account;
    std::string name;
    std::string chatDigest;
    std::string address;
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
