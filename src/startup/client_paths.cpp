#include "startup/client_paths.h"

#include <cstdlib>
#include <system_error>

#include "startup/settings.h"

namespace qinglan {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAppFolder = "qinglan";
constexpr const char* kPackFolder = "资源";

bool isDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

fs::path xdgFolder(const std::string& value, const std::string& home, const char* fallback) {
  if (!value.empty() && value.front() == '/') return fs::path(value) / kAppFolder;
  return fs::path(home.empty() ? std::string("/") : home) / fallback / kAppFolder;
}

}  // namespace

ClientPaths ClientPaths::inRunDirectory(const fs::path& runDir, const fs::path& program) {
  ClientPaths paths;
  paths.program = program;
  paths.resources = runDir;
  paths.config = runDir;
  paths.data = runDir;
  paths.updaterDir = runDir;
  paths.runDirArgument = runDir;
  return paths;
}

PathEnvironment processPathEnvironment() {
  return {variable("XDG_CONFIG_HOME"), variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path userConfigDir(const PathEnvironment& env) { return xdgFolder(env.xdgConfigHome, env.home, ".config"); }

fs::path userDataDir(const PathEnvironment& env) { return xdgFolder(env.xdgDataHome, env.home, ".local/share"); }

ClientPaths resolveClientPaths(const fs::path& program, const std::optional<fs::path>& runDir,
                               const PathEnvironment& env) {
  if (runDir) return ClientPaths::inRunDirectory(*runDir, program);
  const fs::path programDir = program.parent_path();
  const fs::path shared = programDir.parent_path() / "share" / kAppFolder;
  if (isDirectory(programDir / kPackFolder) || !isDirectory(shared / kPackFolder))
    return ClientPaths::inRunDirectory(programDir, program);
  ClientPaths paths;
  paths.program = program;
  paths.resources = shared.lexically_normal();
  paths.config = userConfigDir(env);
  paths.data = userDataDir(env);
  paths.updaterDir = programDir;
  paths.installed = true;
  return paths;
}

bool prepareUserFolders(const ClientPaths& paths) {
  std::error_code ec;
  // Battle records go where the pack keeps them in a development build.
  for (const fs::path& folder : {paths.config, paths.data / kPackFolder / "数据" / "战斗记录"}) {
    fs::create_directories(folder, ec);
    if (ec) return false;
  }
  Settings settings = Settings::inRunDirectory(paths.config);
  if (fs::exists(settings.file(), ec)) return true;
  using namespace settings_keys;
  const ServiceSettings defaults = defaultServiceSettings();
  // The updater digest stays out: the file would keep an old build's value
  // past the next upgrade.
  bool ok = true;
  for (std::string_view key : {kBossKeyOn, kSuppressInfoBoxes, kCloudsOff})
    ok = ok && settings.writeBool(kSection, key, false);
  ok = ok && settings.write(kServiceSection, "网站API", defaults.webApiHost);
  ok = ok && settings.write(kServiceSection, "官网", defaults.makerHost);
  ok = ok && settings.write(kServiceSection, "测试网站", defaults.testHost);
  ok = ok && settings.write(kServiceSection, "物品数据", defaults.itemDataHost);
  return ok;
}

}  // namespace qinglan
