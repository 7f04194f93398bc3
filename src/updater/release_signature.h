#pragma once
// The publisher's signature on a client build. Whoever publishes builds signs
// a short statement (the build's version, size and SHA-256) with an Ed25519
// key; the updater carries the public half and replaces the client only with
// a file the statement describes. A zone passes the statement on as a text
// and cannot forge one. The statement, as a file beside the program
// ("qinglan.sig"):
//
//   青岚录 客户端签名 1
//   版本 2.2023.2.26.1
//   大小 123456
//   SHA256 <64 lowercase hexadecimal characters>
//   签名 <128 lowercase hexadecimal characters: Ed25519 over the lines above>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan::updater {

struct SignedBuild {
  std::string version;  // dotted numbers, compared number by number
  std::uint64_t size = 0;
  std::string sha256;  // 64 lowercase hexadecimal characters
};

// The statement's text for `build`, signed with the PEM private key; nothing
// when the key cannot be read or is not an Ed25519 key.
std::optional<std::string> signBuild(const SignedBuild& build, std::string_view privateKeyPem);

// The build a signature text vouches for, when it is well formed and its
// signature verifies against the PEM public key; nothing otherwise.
std::optional<SignedBuild> verifiedBuild(std::string_view signatureText, std::string_view publicKeyPem);

// Two lowercase hexadecimal characters a byte.
std::string lowerHex(const unsigned char* bytes, std::size_t length);

// <0, 0 or >0 as `a` is older than, the same as or newer than `b`; a
// version that is not dotted numbers is older than any that is.
int compareVersions(std::string_view a, std::string_view b);

}  // namespace qinglan::updater
