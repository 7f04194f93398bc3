#pragma once
// The one list of every file in the generated 资源 folder: the generator
// walks it to draw, the tests walk it to check.

#include <string>
#include <vector>

#include "resources/pack_inputs.h"

namespace qinglan::resources {

enum class ArtKind {
  Backdrop,     // 背景/<scene>.jpg
  Tribulation,  // 背景/渡劫_背景.gif
  Glow,         // 背景/光效.png
  Cloud,        // 界面/云1.png, 界面/云2.png
  Frame,        // 界面/边框.png
  AppIcon,      // 界面/图标.png
  ItemIcon,     // 图标/<ID>.png
  SharedIcon,   // 图标/5.png
  Portrait,     // 立绘/男_立绘.png, 立绘/女_立绘.png
  RealmText,    // 描述/<race>.txt
  Sound,        // 音效/强化_*.mp3
  EmptyFolder,  // 数据/战斗记录
};

struct PackEntry {
  std::string path;  // relative to 资源, "/" between folders
  ArtKind kind;
  std::string subject;  // scene name, cloud layer, race code or sound name
  std::string recipe;   // the inputs the file is made from, besides the generator
  int width = 0;        // pictures: the size the client expects
  int height = 0;
  ItemArt item;      // ItemIcon only
  std::string text;  // RealmText only: the whole file
  int scale = 1;     // pictures: 2 for the "@2x" twin a HiDPI screen loads
};

// "背景/龙_背景.jpg" → "背景/龙_背景@2x.jpg".
std::string twicePath(const std::string& path);

inline constexpr const char* kRealmRaces[] = {"1", "2", "3"};

// Notes say what was left out and why (missing inputs, clashing names).
std::vector<PackEntry> packManifest(const PackInputs& inputs, std::vector<std::string>* notes = nullptr);

// Realm names, one a line, CR LF between lines (none after the last).
std::string realmFileText(const std::vector<std::string>& names);

}  // namespace qinglan::resources
