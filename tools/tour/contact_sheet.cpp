#include "tour/contact_sheet.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace qinglan::tour {
namespace {

struct Picture {
  const char* file;
  const char* shows;
};

// In the order the tour takes them.
constexpr Picture kPictures[] = {
    {"login.png", "The login window against the tour's zone: account and password filled in, the zone's status."},
    {"notice.png", "The notice box after registering, shown for real over the login window."},
    {"creation.png", "Character creation with the 道号 typed and 男修 ticked."},
    {"creation-question.png", "The creation question box over the creation window."},
    {"game.png", "The game screen over a page of cultivation rows; no status box while no run is on (checked)."},
    {"sheet.png", "The character sheet over the feed, its attributes loaded."},
    {"settings.png", "The settings window on its ink card with its close button (checked, then used to close it)."},
    {"settings-wayland.png",
     "The settings as a Wayland desktop shows them: a line says the boss key works only while the client has the "
     "focus."},
    {"bag-prompt.png",
     "The quantity prompt opening the starter pack: 1 in the box, selected, with the focus (checked)."},
    {"bag.png", "A treasure's tooltip in the bag: inside the main window and off the hovered cell (checked)."},
    {"sheet-weapon.png", "The sword worn, its tooltip beside the weapon slot, inside the main window (checked)."},
    {"sell-notice.png", "The notice of a sale over the bag, with the stones it brought."},
    {"town-weekday.png", "闲云城 on a Tuesday morning: the offices open."},
    {"registry.png", "The registry office's rename panel with the new 道号 typed."},
    {"registry-question.png", "The rename question box over the registry office."},
    {"registry-renamed.png", "The registry office after the rename; the header shows the new 道号."},
    {"town-weekend.png", "闲云城 on a Sunday evening: the offices closed."},
    {"tomb.png", "The tomb exploration counting down."},
    {"team-forming.png", "The team window before a team exists."},
    {"team.png", "A team of two with both avatars."},
    {"teammate.png", "The teammate's attributes: the card clear of the side buttons and their captions (checked)."},
    {"sect-join.png", "The sect hall's join form for the player's race."},
    {"sect.png", "The sect's basic data after joining, the guide line in the dialogue bar."},
    {"sect-scripture.png", "The sect's scripture hall."},
    {"skills.png", "The skills window on its masteries panel."},
    {"skills-spells.png", "The skills window on its spells panel."},
    {"shop.png", "钱万宝's shop: every row and price whole, the wooden sword's description in the dialogue."},
    {"shop-prompt.png", "The quantity prompt buying the sword over the shop."},
    {"shop-bought.png", "The purchase notice over the shop."},
    {"shop-stones.png", "The shop's stone tab."},
    {"forge.png", "百宝仙's forge at rest with the sword in its slot."},
    {"forge-question.png", "The refine question box over the forge."},
    {"forge-light.png", "The forge's light held half-way down its glow, the slot shaking (checked)."},
    {"forge-outcome.png", "The refine outcome box over the forge."},
    {"forge-repair.png", "The repair notice over the forge."},
    {"arena.png", "The arena's ranking."},
    {"broker.png", "花月媒, the marriage broker."},
    {"cultivation.png", "The cultivation window's duel panel above the bottom buttons (checked)."},
    {"duel-question.png", "The duel question box over the cultivation window."},
    {"residence-day.png", "The residence by day."},
    {"residence-night.png", "The residence by night."},
    {"trade-apply.png", "The shop's trade tab with the partner's 道号 typed."},
    {"trade.png", "A trade half-way: both offers shown."},
    {"trade-after.png", "The shop after the trade: its scene clear, no feed panel over it (checked)."},
    {"alchemy.png", "The alchemy room with a loaded furnace."},
    {"mine.png", "The mine during a run: the count top right, the timer counting."},
    {"world-map.png", "The world map with every place's button and the compass."},
    {"boss.png", "龙's window with its health bar after a hit."},
    {"countdown.png", "A run counting down on the status line under the health bar."},
    {"tribulation.png", "The tribulation's backdrop."},
    {"script-check.png", "The script check with the zone's code typed."},
    {"signoff.png", "The login window after a sign-in elsewhere: the reason and time of the sign-off (checked)."},
    {"updater.png", "The updater's window while downloading."},
    {"updater-failed.png", "The updater's window after a failed download."},
};

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

void writePicture(QTextStream& html, const QString& file, const QString& shows) {
  html << "<figure><a href=\"" << escaped(file) << "\"><img src=\"" << escaped(file)
       << "\" loading=\"lazy\" width=\"512\"></a><figcaption><b>" << escaped(file) << "</b><br>" << escaped(shows)
       << "</figcaption></figure>\n";
}

}  // namespace

bool writeContactSheet(const QDir& out) {
  QFile file(out.filePath(QStringLiteral("index.html")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream html(&file);
  html << "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>青岚录 tour</title>\n"
          "<style>body{font-family:sans-serif;background:#1d2b2b;color:#e8e0c8}"
          "figure{display:inline-block;vertical-align:top;width:512px;margin:8px}"
          "img{border:1px solid #b59a5a}figcaption{font-size:14px;margin-top:4px}</style></head><body>\n"
          "<h1>青岚录: the screenshot tour</h1>\n";
  const QStringList taken = out.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  QSet<QString> shown;
  int count = 0;
  for (const Picture& picture : kPictures) {
    const QString name = QString::fromUtf8(picture.file);
    if (!taken.contains(name)) continue;
    writePicture(html, name, QString::fromUtf8(picture.shows));
    shown.insert(name);
    ++count;
  }
  for (const QString& name : taken) {
    if (shown.contains(name)) continue;
    writePicture(html, name, QStringLiteral("(not described)"));
    ++count;
  }
  html << "<p>" << count << " pictures.</p></body></html>\n";
  std::printf("wrote %s\n", out.filePath(QStringLiteral("index.html")).toUtf8().constData());
  return true;
}

}  // namespace qinglan::tour
