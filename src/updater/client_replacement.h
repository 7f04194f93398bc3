#pragma once
// Putting a downloaded client in place of the installed one. The new file is
// written beside the old one under a hidden name, checked against the
// published size and digests, flushed to disk, and only then renamed over
// the old file, so at every moment the client's path holds one whole,
// working program. What is checked is read through a descriptor held open
// from the check to the start, so the program started is the one checked,
// whatever happens to the path meanwhile. Nothing here writes outside the
// client's folder.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "updater/client_release.h"
#include "updater/file_descriptor.h"

namespace qinglan::updater {

// Bytes received so far and the total expected; may be called often.
using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;

// A failure says why in the player's words; success leaves `error` empty.
struct Outcome {
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// The digests of a file as they are published; empty texts when it cannot be read.
struct FileDigests {
  std::string md5;
  std::string sha256;
  std::uint64_t size = 0;
};
FileDigests fileDigests(const std::filesystem::path& file);
// Of the whole file an open descriptor names, read from its start.
FileDigests fileDigests(int fd);
bool matches(const FileDigests& file, const ClientRelease& release);

// Why the client at this path is not the player's to replace: listed by
// the package manager (`dpkgInfo`/qinglan.list names it), or its folder is
// not a folder the updater can write in. Nothing when the updater may
// replace it.
enum class Owner { Player, PackageManager, ReadOnlyFolder };
Owner clientOwner(const std::filesystem::path& client, const std::filesystem::path& dpkgInfo = "/var/lib/dpkg/info");

// A checked client file beside the installed one, held open read-only.
struct StagedClient {
  std::filesystem::path path;
  Fd program;
};

// Downloads the release into a hidden file beside `client` and checks it
// through a read-only descriptor of that file. On any failure (refused
// connection, HTTP error, cut-off transfer, wrong size or digest, a full
// disk, `cancel` set) the partial file is removed, `client` is untouched
// and `outcome` says why.
std::optional<StagedClient> stageRelease(const ClientRelease& release, const std::filesystem::path& client,
                                         const Progress& progress, const std::atomic<bool>& cancel, Outcome& outcome);

// Renames the staged file over the client (the old one stays until the new
// one is in place), keeping the old file's permission bits, and flushes the
// folder. The staged file is removed when the rename fails.
Outcome installStaged(const StagedClient& staged, const std::filesystem::path& client);

// Whether `path` names the file open as `fd`.
bool names(const std::filesystem::path& path, int fd);

// Writes `text` to `file` whole or not at all (a hidden file renamed over it).
bool replaceSmallFile(const std::filesystem::path& file, const std::string& text);

}  // namespace qinglan::updater
