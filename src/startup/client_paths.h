#pragma once
// Where the client reads its pack and keeps what it writes. A development
// build runs from one folder (build/bin holds the programs, 资源 and
// 配置.ini); an installed client reads its pack from share/qinglan beside
// bin/ and keeps its settings and records in the user's XDG folders, since
// the program's folder is not the player's. --run-dir puts everything in
// one folder again.

#include <filesystem>
#include <optional>
#include <string>

namespace qinglan {

struct ClientPaths {
  std::filesystem::path program;     // the client's own program file
  std::filesystem::path resources;   // holds the 资源 folder; read only
  std::filesystem::path config;      // holds 配置.ini
  std::filesystem::path data;        // battle records and whatever else the client writes
  std::filesystem::path updaterDir;  // holds 更新程序
  // What a restarted or updated client is started with: the run directory
  // of this one, none for an installed client (it finds its folders again).
  std::optional<std::filesystem::path> runDirArgument;
  bool installed = false;

  // Everything in one folder: --run-dir, a development build, tests.
  static ClientPaths inRunDirectory(const std::filesystem::path& runDir, const std::filesystem::path& program);
};

// The variables the installed layout depends on, read once.
struct PathEnvironment {
  std::string xdgConfigHome;
  std::string xdgDataHome;
  std::string home;
};
PathEnvironment processPathEnvironment();

// $XDG_CONFIG_HOME/qinglan and $XDG_DATA_HOME/qinglan; a variable that is
// empty or not absolute falls back to ~/.config and ~/.local/share.
std::filesystem::path userConfigDir(const PathEnvironment& env);
std::filesystem::path userDataDir(const PathEnvironment& env);

// The pack beside the program (资源 in its folder) is a development build;
// else ../share/qinglan/资源 is an installed one; else the program's folder,
// as a development build without its pack.
ClientPaths resolveClientPaths(const std::filesystem::path& program, const std::optional<std::filesystem::path>& runDir,
                               const PathEnvironment& env);

// An installed client's first start: the config and data folders (with
// 资源/数据/战斗记录 for battle records), and
// 配置.ini with the player's switches off and the 服务 hosts at their
// defaults, so the player finds what to edit. An existing file is left as
// it is. False when a folder or the file cannot be made.
bool prepareUserFolders(const ClientPaths& paths);

}  // namespace qinglan
