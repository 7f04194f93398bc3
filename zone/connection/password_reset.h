#pragma once
// A host's password reset: a one-time code the host reads out to a player
// who forgot their password. Only its hash is kept, with the moment it
// lapses. It signs in like a password until it has set one new password
// at the registry office (at any hour, without the fee), or lapses.

#include <chrono>
#include <string>

namespace qinglan::zone {

// Ten characters without look-alikes (no 0/O, 1/I/L), from OpenSSL's
// generator: about 49 bits, behind the sign-in's delays after wrong tries.
std::string newResetCode();

// A random code needs no slow hash to stand against guessing from a stolen
// database; this keeps an operator command from stalling the game thread.
inline constexpr int kResetCodeIterations = 10000;
// Long enough to span a weekend: the client shows the office in its hours only.
inline constexpr std::chrono::hours kResetCodeLife{72};

// What the player is told after signing in with the code.
inline constexpr const char* kResetSignInNotice =
    "您已用大区主人给的一次性口令登录。请到户部修改密码，这一次不收小费；改好后口令即失效。";

}  // namespace qinglan::zone
