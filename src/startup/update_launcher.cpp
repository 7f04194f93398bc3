#include "startup/update_launcher.h"

#include "startup/build_info.h"

namespace qinglan {

UpdaterCheck checkUpdater(const std::filesystem::path& updater, std::string_view expectedDigest) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(updater, ec)) return UpdaterCheck::Missing;
  if (expectedDigest.empty() || fileDigest(updater) != expectedDigest) return UpdaterCheck::Altered;
  return UpdaterCheck::Ready;
}

std::string_view updaterRefusal(UpdaterCheck check) {
  switch (check) {
    case UpdaterCheck::Missing: return "更新程序不存在，请重新下载！";
    case UpdaterCheck::Altered: return "更新程序被修改，请重新下载！";
    case UpdaterCheck::Ready: break;
  }
  return {};
}

UpdaterCheck runUpdate(const UpdateTarget& target, Launcher& launcher,
                       const std::function<void(std::string_view message)>& refuse) {
  const std::filesystem::path updater = target.updaterDir / std::string(kUpdaterFileName);
  UpdaterCheck check = checkUpdater(updater, target.expectedDigest);
  if (check != UpdaterCheck::Ready) {
    refuse(updaterRefusal(check));
    launcher.openPage(target.downloadPage);
    return check;
  }
  launcher.startProgram(updater, updaterArguments(target.request));
  return check;
}

}  // namespace qinglan
