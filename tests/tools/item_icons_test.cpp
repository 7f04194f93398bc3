#include <gtest/gtest.h>

#include <cmath>

#include "resources/item_icons.h"
#include "resources/item_objects.h"

namespace qinglan::resources {
namespace {

TEST(ItemIcons, TheNameAndKindTellWhatIsDrawn) {
  struct Case {
    const char* name;
    const char* kind;
    const char* slot;
    ItemObject shows;
  };
  const Case cases[] = {
      {"木剑", "2", "武器", ItemObject::Sword},
      {"紫电青霜", "2", "武器", ItemObject::TwinSwords},
      {"青衫", "2", "服饰", ItemObject::Robe},
      {"玄甲", "2", "服饰", ItemObject::Armour},
      {"无名法器", "2", "特殊", ItemObject::Orb},
      {"元气丹", "1", "", ItemObject::PillBottle},
      {"止血草", "1", "", ItemObject::Herb},
      {"回春散", "1", "", ItemObject::Powder},
      {"灵液", "1", "", ItemObject::Vial},
      {"千年灵芝", "3", "", ItemObject::Mushroom},
      {"改名卡", "3", "", ItemObject::Card},
      {"婚书", "3", "", ItemObject::Letter},
      {"玄铁矿", "3", "", ItemObject::Ore},
      {"剑诀残页", "4", "", ItemObject::TornPage},
      {"道经残卷", "4", "", ItemObject::Scroll},
      {"御剑术秘籍", "4", "", ItemObject::Book},
      {"新手礼包", "5", "", ItemObject::GiftBox},
      {"灵石袋", "5", "", ItemObject::StonePouch},
      {"秘境宝箱", "5", "", ItemObject::Chest},
      {"福袋", "6", "", ItemObject::Pouch},
      {"天降红包", "6", "", ItemObject::RedEnvelope},
      {"雷霆一击", "技能", "", ItemObject::Lightning},
      {"陌生之物", "9", "", ItemObject::Cloud},
  };
  for (const Case& c : cases) {
    ItemArt item;
    item.name = c.name;
    item.kind = c.kind;
    item.slot = c.slot;
    EXPECT_EQ(objectOf(item), c.shows) << c.name;
  }
}

// Pixels whose colour or cover differs clearly.
int differing(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
              std::abs(qAlpha(p) - qAlpha(q)) >
          60)
        ++count;
    }
  return count;
}

TEST(ItemIcons, EveryItemOfTheCatalogueLooksItsOwn) {
  const auto catalogue = loadItemCatalogue(QINGLAN_ITEM_CATALOGUE);
  ASSERT_TRUE(catalogue.value);
  std::vector<QImage> icons;
  for (const ItemArt& item : *catalogue.value) icons.push_back(paintItemIcon(item));
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j)
      EXPECT_GT(differing(icons[i], icons[j]), 120)
          << (*catalogue.value)[i].name << " and " << (*catalogue.value)[j].name << " look alike";
}

TEST(ItemIcons, TwiceTheScaleIsTheSameIconWithFinerEdges) {
  ItemArt sword;
  sword.name = "青锋剑";
  sword.kind = "2";
  sword.slot = "武器";
  sword.rarity = 1;
  const QImage one = paintItemIcon(sword);
  const QImage two = paintItemIcon(sword, 2);
  ASSERT_EQ(two.size(), one.size() * 2);
  // Each 2x2 block of the large icon averages to the small one's pixel.
  const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double error = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      const QRgb p = one.pixel(x, y), q = shrunk.pixel(x, y);
      error += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
               std::abs(qAlpha(p) - qAlpha(q));
    }
  EXPECT_LT(error / (one.width() * one.height() * 4), 5.0);
}

}  // namespace
}  // namespace qinglan::resources
