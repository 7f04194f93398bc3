#pragma once
// Passwords are kept only as PBKDF2-HMAC-SHA256 with a random salt, in the
// form "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", so the cost can
// rise later without breaking stored accounts.

#include <string>
#include <string_view>

namespace qinglan::zone {

inline constexpr int kDefaultKdfIterations = 200000;

// Empty when the random source or the KDF fails.
std::string hashPassword(std::string_view password, int iterations);

// False for a wrong password and for a stored text of another form.
bool verifyPassword(std::string_view password, std::string_view stored);

// A stored hash that verifies nothing, so an unknown account costs the same
// time as a wrong password.
std::string decoyPasswordHash(int iterations);

// SHA-256 under a key of this process: what a connection keeps to compare
// later requests' passwords with, never written anywhere.
class SessionSecret {
 public:
  SessionSecret();
  std::string digest(std::string_view password) const;

 private:
  std::string key_;
};

// Equal length and bytes, in time that does not depend on where they differ.
bool sameBytes(std::string_view a, std::string_view b);

}  // namespace qinglan::zone
