#include "resources/pack_manifest.h"

#include <set>

#include "resources/forge_sounds.h"
#include "resources/ink_landscape.h"
#include "resources/interface_art.h"
#include "resources/item_icons.h"
#include "resources/portraits.h"
#include "resources/scenes.h"

namespace qinglan::resources {
namespace {

PackEntry picture(std::string path, ArtKind kind, std::string subject, int width, int height) {
  PackEntry entry{std::move(path), kind, std::move(subject), {}, width, height, {}, {}};
  return entry;
}

void note(std::vector<std::string>* notes, std::string text) {
  if (notes) notes->push_back(std::move(text));
}

}  // namespace

std::string twicePath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path + "@2x" : path.substr(0, dot) + "@2x" + path.substr(dot);
}

std::string realmFileText(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += "\r\n";
    // A line break inside a name would shift every later realm by a level.
    for (char c : names[i]) text += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return text;
}

std::vector<PackEntry> packManifest(const PackInputs& inputs, std::vector<std::string>* notes) {
  std::vector<PackEntry> list;
  // The slowest pictures first, so two workers finish together.
  list.push_back(picture("背景/渡劫_背景.gif", ArtKind::Tribulation, "渡劫_背景", kBackdropWidth, kBackdropHeight));
  list.push_back(picture("界面/云1.png", ArtKind::Cloud, "1", kCloudWidth, kCloudHeight));
  list.push_back(picture("界面/云2.png", ArtKind::Cloud, "2", kCloudWidth, kCloudHeight));
  list.push_back(picture("背景/光效.png", ArtKind::Glow, "光效", 1024, 1024));
  for (const SceneStyle& scene : backdropScenes()) {
    const std::string name(scene.backdrop);
    list.push_back(picture("背景/" + name + ".jpg", ArtKind::Backdrop, name, kBackdropWidth, kBackdropHeight));
  }
  list.push_back(picture("立绘/男_立绘.png", ArtKind::Portrait, "男", kPortraitWidth, kPortraitHeight));
  list.push_back(picture("立绘/女_立绘.png", ArtKind::Portrait, "女", kPortraitWidth, kPortraitHeight));
  list.push_back(picture("界面/边框.png", ArtKind::Frame, "边框", 1024, 768));
  list.push_back(picture("界面/图标.png", ArtKind::AppIcon, "图标", 64, 64));
  list.push_back(picture("图标/5.png", ArtKind::SharedIcon, "5", kIconSide, kIconSide));

  std::set<std::string> ids{"5"};
  for (const ItemArt& item : inputs.items) {
    if (!ids.insert(item.id).second) {
      note(notes, item.id == "5" ? "item 5 shares its file with the openable-kind icon 图标/5.png: kept the shared one"
                                 : "item " + item.id + " is listed twice: drew the first");
      continue;
    }
    PackEntry entry = picture("图标/" + item.id + ".png", ArtKind::ItemIcon, item.id, kIconSide, kIconSide);
    entry.item = item;
    entry.recipe = item.name + '\x1f' + item.kind + '\x1f' + std::to_string(item.rarity) + '\x1f' + item.slot;
    list.push_back(std::move(entry));
  }
  if (inputs.items.empty()) note(notes, "no item catalogue: no item icons besides 图标/5.png");

  if (!inputs.realms) {
    note(notes, "no realm table: no realm-name files");
  } else {
    for (const char* race : kRealmRaces) {
      const auto names = inputs.realms->races.find(race);
      if (names == inputs.realms->races.end()) {
        note(notes, std::string("the realm table has no race ") + race + ": 描述/" + race + ".txt left out");
        continue;
      }
      PackEntry entry{std::string("描述/") + race + ".txt", ArtKind::RealmText, race, {}, 0, 0, {}, {}};
      entry.text = realmFileText(names->second);
      entry.recipe = entry.text;
      list.push_back(std::move(entry));
    }
  }

  // Twice-size twins of every still picture a HiDPI screen shows large:
  // backdrops, portraits and icons (the same painters, at scale 2).
  const std::size_t single = list.size();
  for (std::size_t i = 0; i < single; ++i) {
    const PackEntry& entry = list[i];
    const bool twin = entry.kind == ArtKind::Backdrop || entry.kind == ArtKind::Portrait ||
                      entry.kind == ArtKind::ItemIcon || entry.kind == ArtKind::SharedIcon;
    if (!twin) continue;
    PackEntry large = entry;
    large.path = twicePath(entry.path);
    large.width *= 2;
    large.height *= 2;
    large.scale = 2;
    list.push_back(std::move(large));
  }

  list.push_back({"音效/强化_成功.mp3", ArtKind::Sound, "成功", {}, 0, 0, {}, {}});
  list.push_back({"音效/强化_失败.mp3", ArtKind::Sound, "失败", {}, 0, 0, {}, {}});
  list.push_back({"音效/强化_损毁.mp3", ArtKind::Sound, "损毁", {}, 0, 0, {}, {}});
  list.push_back({"数据/战斗记录", ArtKind::EmptyFolder, "战斗记录", {}, 0, 0, {}, {}});
  return list;
}

}  // namespace qinglan::resources
