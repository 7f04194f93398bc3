#include "social/teammate_window.h"

#include <QLabel>

#include "ui/controls.h"
#include "ui/text.h"

namespace qinglan {
namespace {

struct Row {
  const char* name;
  const char* caption;
};
constexpr Row kRows[] = {{"标签_道号", "道号："}, {"标签_种族", "种族："}, {"标签_性别", "性别："},
                         {"标签_等级", "境界："}, {"标签_血量", "血量："}, {"标签_防御", "防御："},
                         {"标签_武学", "武学："}, {"标签_道法", "道法："}, {"标签_身法", "身法："},
                         {"标签_战力", "战力："}};

}  // namespace

TeammateWindow::TeammateWindow(QWidget* owner, WindowRegistry* registry, RealmNamer realmName)
    : Form(QStringLiteral("角色信息"), WindowId::Teammate, owner, registry, Look::Card),
      realmName_(std::move(realmName)) {
  QFrame* panel = makePanel(this, QStringLiteral("分组框_属性"), QRect(QPoint(0, 0), kSize));
  setFixedSize(panel->size());
  setFocusPolicy(Qt::ClickFocus);
  makeTitleLabel(panel, QStringLiteral("角色信息"), {0, 8, kSize.width(), 26});
  int top = 40;
  for (const Row& row : kRows) {
    labels_[row.name] =
        makeLabel(panel, QString::fromUtf8(row.name), QString::fromUtf8(row.caption), {18, top, 190, 28});
    top += 29;
  }
  // Against the client's right edge.
  placeOnClient({window()->width() - width() - kRightMargin, kTop});
}

void TeammateWindow::redraw(const JsonDocument& data) {
  const TeammateLabels l = teammateLabels(data, realmName_);
  label("标签_道号")->setText(toQString(l.name));
  if (l.race) label("标签_种族")->setText(toQString(*l.race));
  label("标签_性别")->setText(toQString(l.gender));
  label("标签_等级")->setText(toQString(l.realm));
  label("标签_血量")->setText(toQString(l.health));
  label("标签_防御")->setText(toQString(l.defence));
  label("标签_武学")->setText(toQString(l.martial));
  label("标签_道法")->setText(toQString(l.magic));
  label("标签_身法")->setText(toQString(l.agility));
  label("标签_战力")->setText(toQString(l.power));
}

}  // namespace qinglan
