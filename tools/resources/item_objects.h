#pragma once
// The things item icons show, each drawn in a 64-unit square: what an item
// is comes from its kind and the words of its name (a sword, a pill bottle,
// herbs, a pouch, a scroll, a card), its colours from the name's digest.

#include <QColor>
#include <QPainter>
#include <QString>
#include <string_view>

#include "resources/pack_inputs.h"
#include "resources/seeded_noise.h"

namespace qinglan::resources {

enum class ItemObject {
  Sword,
  TwinSwords,
  Robe,
  Armour,
  Mirror,
  Shield,
  Talisman,
  Taiji,
  Orb,
  PillBottle,
  Gourd,
  Vial,
  Powder,
  Pills,
  Token,
  Herb,
  Mushroom,
  Pelt,
  Core,
  Ore,
  Sand,
  Scale,
  Card,
  Letter,
  Scroll,
  Book,
  TornPage,
  GiftBox,
  Chest,
  StonePouch,
  Pouch,
  RedEnvelope,
  Palm,
  Lightning,
  Bell,
  Aura,
  Footprints,
  Wisp,
  Leaf,
  Claw,
  BloodDrop,
  Flame,
  Cloud,
};

// What the icon of this item shows.
ItemObject objectOf(const ItemArt& item);

struct ObjectLook {
  QColor main;    // the item's own colour, from its name
  QColor accent;  // its rarity's colour
  QString name;   // for the slips and labels some objects carry
  int rarity = 0;
  Rng* rng;  // small variations, seeded by the name
};
void paintObject(QPainter& p, ItemObject object, const ObjectLook& look);

}  // namespace qinglan::resources
