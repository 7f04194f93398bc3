#pragma once
// The update: the client hands over to the updater beside it, but only to
// the one build it knows by digest; a missing or altered updater sends the
// player to the download page instead. The updater is "更新程序" (no .exe
// on Linux) in the run directory, or beside an installed client.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/update_request.h"

namespace qinglan {

inline constexpr std::string_view kUpdaterFileName = "更新程序";
inline constexpr std::string_view kUpdateErrorTitle = "异常的错误";

// Starting other programs and opening pages in the default browser; tests
// record the calls instead.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual bool openPage(const std::string& url) = 0;
  // Started detached: the client keeps running.
  virtual bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) = 0;
};

enum class UpdaterCheck { Ready, Missing, Altered };

// Missing without a regular file there. Altered when its md5Hex is not the
// expected digest; an empty expected digest accepts no updater at all.
UpdaterCheck checkUpdater(const std::filesystem::path& updater, std::string_view expectedDigest);

// The system message for a refused updater; empty for Ready.
std::string_view updaterRefusal(UpdaterCheck check);

struct UpdateTarget {
  std::filesystem::path updaterDir;
  std::string expectedDigest;  // 服务/更新程序MD5
  std::string downloadPage;    // 服务/更新下载页
  UpdateRequest request;       // what the updater is told after "自动更新"
};

// Checks the updater and starts it with updaterArguments(target.request); a
// refused one is told through `refuse` (the stop-icon message) and then the
// download page opens.
UpdaterCheck runUpdate(const UpdateTarget& target, Launcher& launcher,
                       const std::function<void(std::string_view message)>& refuse);

}  // namespace qinglan
