#pragma once
// The whole update, as the updater's worker thread runs it: read what the
// zone publishes, check that the publisher signed it, download and check the
// new client, put it in place, end the old client and start the new one.
// Plain steps over plain values, so tests run it against a loopback web
// server.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "startup/update_request.h"
#include "updater/client_process.h"
#include "updater/client_replacement.h"

namespace qinglan::updater {

inline constexpr std::chrono::seconds kOldClientPatience{10};
// What a player reads when the zone offers a build the publisher did not
// sign: the login window's own words for an outdated client.
inline constexpr const char* kUntrustedBuild = "本地程序与服务端程序不一致，请更新。";

// Whom the updater trusts: builds signed with the publisher's key, and
// nothing older than what is installed (its own build, or the signed build
// the last update put in place, whose signature lies beside the client).
struct UpdateTrust {
  std::string publisherKey;   // PEM of the Ed25519 public key
  std::string oldestVersion;  // the updater's own build
};

struct JobEvents {
  std::function<void(const std::string& status)> status;  // a new step
  Progress progress;                                      // the download
};

struct JobSeams {
  std::function<std::string(const std::string& url)> fetchText;  // the system-data page
  // Starts the verified client from its open file; its process number.
  std::function<std::optional<pid_t>(int program, const std::filesystem::path&,
                                     const std::optional<std::filesystem::path>&)>
      start;
};
JobSeams realJobSeams();

struct JobResult {
  Outcome outcome;
  bool untrusted = false;        // not signed by the publisher, or older: send the player to the download page
  bool replaced = false;         // a new file is in place
  std::optional<pid_t> started;  // the new client
};

// `oldClient` is ended just before the new client starts; none: nothing to end.
JobResult runUpdateJob(const UpdateRequest& request, const UpdateTrust& trust, std::optional<RunningClient>& oldClient,
                       const JobEvents& events, const std::atomic<bool>& cancel,
                       const JobSeams& seams = realJobSeams());

// Where the signature of the build in place lies: beside the client.
std::filesystem::path installedSignature(const std::filesystem::path& client);

}  // namespace qinglan::updater
