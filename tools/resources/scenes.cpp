#include "resources/scenes.h"

namespace qinglan::resources {
namespace {

using palette::Rgb;

constexpr Rgb kAzure{0x4f, 0x6f, 0x8c};
constexpr Rgb kOchre{0x8a, 0x6a, 0x44};
constexpr Rgb kRust{0x7a, 0x3a, 0x30};
constexpr Rgb kViolet{0x5e, 0x4a, 0x78};
constexpr Rgb kPine{0x2f, 0x55, 0x40};
constexpr Rgb kIce{0x7f, 0xa6, 0xb8};

// Scene windows, the world map's places, the sect's trial grounds and the
// three ordinary backdrops. Names are the client's; titles are what a player
// reads on the picture.
constexpr SceneStyle kScenes[] = {
    {"地图_背景", "苍澜界", Sky::Day, Motif::Map, palette::kPaperDim, false},
    {"功法_背景_1", "功力", Sky::Dusk, Motif::Scroll, palette::kGold, false},
    {"功法_背景_2", "法术", Sky::Night, Motif::Scroll, kViolet, false},
    {"修炼_背景", "修炼", Sky::Dawn, Motif::Meditation, palette::kJade, true},
    {"挑战_背景", "挑战", Sky::Storm, Motif::Arena, kRust, false},
    {"宗门_背景", "宗门", Sky::Day, Motif::Hall, palette::kJadeDeep, false},
    {"天道山_背景", "天道山", Sky::Dawn, Motif::Pavilion, palette::kGold, false},
    {"仙妖谷_背景", "仙妖谷", Sky::Day, Motif::Herbs, palette::kJade, true},
    {"万魔渊_背景", "万魔渊", Sky::Ember, Motif::Volcano, palette::kCinnabar, false},
    {"仙府_背景", "仙府", Sky::Day, Motif::Pavilion, palette::kJadeLight, true},
    {"仙府_夜_背景", "仙府夜", Sky::Night, Motif::Lanterns, palette::kJadeDeep, true},
    {"花月媒_背景", "花月媒", Sky::Night, Motif::Blossoms, palette::kCinnabar, true},
    {"炼丹_背景", "炼丹", Sky::Dusk, Motif::Furnace, palette::kCinnabar, false},
    {"百晓通_背景", "百晓通", Sky::Day, Motif::Shop, kAzure, true},
    {"户部_背景", "户部", Sky::Day, Motif::CityWall, kOchre, false},
    {"古墓_背景", "古墓", Sky::Night, Motif::Tomb, palette::kInkMist, false},
    {"演武擂台_背景", "演武擂台", Sky::Day, Motif::Arena, palette::kCinnabar, false},
    {"法宝_背景", "法宝", Sky::Night, Motif::Furnace, palette::kGold, false},
    {"钱万宝_背景", "钱万宝", Sky::Dusk, Motif::Shop, palette::kGold, false},
    {"交易_背景", "交易", Sky::Dawn, Motif::Lanterns, kOchre, true},
    {"闲云城_背景", "闲云城", Sky::Day, Motif::CityWall, palette::kJade, true},
    {"灵石矿_背景", "灵石矿", Sky::Night, Motif::Crystals, palette::kJadeLight, false},
    {"活动_背景", "活动", Sky::Dusk, Motif::Lanterns, palette::kCinnabar, false},
    {"荒岩州_背景", "荒岩州", Sky::Dusk, Motif::Monoliths, kOchre, false},
    {"鬼怒岛_背景", "鬼怒岛", Sky::Storm, Motif::Islands, palette::kInkMist, true},
    {"天清峰_背景", "天清峰", Sky::Dawn, Motif::Pines, kAzure, false},
    {"雷泽丘_背景", "雷泽丘", Sky::Storm, Motif::Lake, kViolet, true},
    {"西魔界_背景", "西魔界", Sky::Ember, Motif::Monoliths, kRust, false},
    {"东羽岛_背景", "东羽岛", Sky::Day, Motif::Islands, palette::kJadeLight, true},
    {"药仙谷_背景", "药仙谷", Sky::Dawn, Motif::Herbs, kPine, false},
    {"玄冰潭_背景", "玄冰潭", Sky::Snow, Motif::Lake, kIce, true},
    {"黑岩山_背景", "黑岩山", Sky::Night, Motif::Monoliths, palette::kInk, false},
    {"白马湖_背景", "白马湖", Sky::Day, Motif::Lake, palette::kJadeLight, true},
    {"异族_背景", "异族", Sky::Ember, Motif::Tower, kViolet, false},
    {"炼妖塔_背景", "炼妖塔", Sky::Storm, Motif::Tower, palette::kCinnabar, false},
    {"龙_背景", "龙", Sky::Storm, Motif::Dragon, palette::kJadeDeep, true},
    {"凤_背景", "凤", Sky::Dawn, Motif::Phoenix, palette::kCinnabar, false},
    {"宗门后山_背景", "宗门后山", Sky::Dusk, Motif::Pines, kPine, false},
    {"宗门演武场_背景", "宗门演武场", Sky::Day, Motif::Arena, palette::kJade, false},
    {"宗门主峰_背景", "宗门主峰", Sky::Dawn, Motif::Hall, palette::kGold, false},
    {"宗门东峰_背景", "宗门东峰", Sky::Dawn, Motif::Waterfall, kAzure, false},
    {"宗门西峰_背景", "宗门西峰", Sky::Dusk, Motif::Pavilion, kOchre, false},
    {"宗门南峰_背景", "宗门南峰", Sky::Day, Motif::Blossoms, palette::kJade, true},
    {"宗门北峰_背景", "宗门北峰", Sky::Snow, Motif::Pines, kIce, false},
    {"背景_1", "青岚录", Sky::Day, Motif::Waterfall, palette::kJade, true},
    {"背景_2", "青岚录", Sky::Dusk, Motif::Pavilion, palette::kJadeDeep, true},
    {"背景_3", "青岚录", Sky::Night, Motif::Pines, kAzure, true},
};

constexpr SceneStyle kTribulation{"渡劫_背景", "渡劫", Sky::Storm, Motif::None, palette::kInkMist, false};

}  // namespace

std::span<const SceneStyle> backdropScenes() { return kScenes; }
const SceneStyle& tribulationScene() { return kTribulation; }

}  // namespace qinglan::resources
