#pragma once
// The remembered password is never stored in the clear: it is sealed with
// AES-256-GCM under a random key that only this user can read, and stored
// as "qlx1:" followed by base64 of nonce, ciphertext and tag.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kProtectedMark = "qlx1:";

// $XDG_CONFIG_HOME/qinglan, or ~/.config/qinglan.
std::filesystem::path defaultKeyDirectory();

// The protected form. The key is made on first use (directory 0700, key file
// 0600). Nothing when no key can be had: an unusable key file is never
// replaced, and the caller then stores no password at all.
std::optional<std::string> protectPassword(std::string_view plain,
                                           const std::filesystem::path& keyDirectory = defaultKeyDirectory());

// The password behind a stored value. A value without the mark was written
// by an older client in the clear and is returned as it is. A marked value
// that does not open (another user's, a lost or unsafe key, altered text)
// gives nothing.
std::optional<std::string> revealPassword(std::string_view stored,
                                          const std::filesystem::path& keyDirectory = defaultKeyDirectory());

}  // namespace qinglan
