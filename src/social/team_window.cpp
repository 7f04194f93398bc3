#include "social/team_window.h"

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/pointer_events.h"
#include "ui/text.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

constexpr QRect kInner{7, 7, 274, 176};
constexpr QSize kMemberButton{80, 104};

}  // namespace

TeamWindow::TeamWindow(TeamContext context, QWidget* owner)
    : Form(QStringLiteral("功法"), WindowId::Team, owner, &context.windows, Look::Card), context_(std::move(context)) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  QFrame* outer = makePanel(this, QStringLiteral("分组框_队伍"), QRect(QPoint(0, 0), kSize));

  forming_ = makePanel(outer, QStringLiteral("分组框_组队"), kInner);
  makeTitleLabel(forming_, QStringLiteral("组队"), {0, 8, kInner.width(), 26});
  makeLabel(forming_, {}, QStringLiteral("道友尚未加入队伍，可输入队长道号加入，或自建队伍。"), {14, 38, 246, 44});
  leaderName_ = makeEditBox(forming_, QStringLiteral("编辑框_队长道号"), {14, 88, 246, 30});
  leaderName_->setHint(toQString(kLeaderHint));
  auto* join = makeButton(forming_, QStringLiteral("按钮_加入队伍"), QStringLiteral("加入队伍"), {14, 130, 116, 32});
  auto* create = makeButton(forming_, QStringLiteral("按钮_创建队伍"), QStringLiteral("创建队伍"), {144, 130, 116, 32});
  connect(join, &QPushButton::clicked, this, &TeamWindow::join);
  connect(leaderName_, &QLineEdit::returnPressed, this, &TeamWindow::join);
  connect(create, &QPushButton::clicked, this, [this] { context_.sender.sendBare("队伍_创建"); });

  members_ = makePanel(outer, QStringLiteral("分组框_队伍成员"), kInner);
  for (std::size_t i = 0; i < memberButtons_.size(); ++i) {
    const QRect at(QPoint(9 + static_cast<int>(i) * 88, 10), kMemberButton);
    ImageButton* button = makeImageButton(members_, QStringLiteral("超级按钮_队员%1").arg(i + 1), at);
    button->setCaptionBand(true);
    connect(button, &QAbstractButton::clicked, this, [this, i] { clickMember(i); });
    connect(PointerEvents::of(button), &PointerEvents::rightClicked, this, [this, i] { askKick(i); });
    memberButtons_[i] = button;
  }
  auto* leave = makeButton(members_, QStringLiteral("按钮_离开队伍"), QStringLiteral("离开队伍"), {79, 128, 116, 32});
  connect(leave, &QPushButton::clicked, this, [this] { context_.sender.sendBare("队伍_离队"); });

  avatarTimer_ = new Ticker(QStringLiteral("时钟_刷新头像"), this, [this] { avatarTick(); });
  forming_->move(kInner.topLeft());
  forming_->show();
  members_->hide();
  placeOnClient(kOffset);
  context_.sender.sendBare("队伍数据");
}

std::array<std::string, 3> TeamWindow::memberNames() const {
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = memberButtons_[i]->text().toStdString();
  return names;
}

void TeamWindow::redraw(const JsonDocument& data) {
  const TeamMembers team = teamMembers(data);
  for (std::size_t i = 0; i < memberButtons_.size(); ++i) memberButtons_[i]->setText(toQString(team.names[i]));
  QFrame* shown = team.inTeam() ? members_ : forming_;
  QFrame* hidden = team.inTeam() ? forming_ : members_;
  shown->move(kInner.topLeft());
  shown->show();
  hidden->hide();
  avatarTimer_->setPeriod(kAvatarDelayMs);
}

void TeamWindow::avatarTick() {
  avatarTimer_->stop();
  const std::array<std::string, 3> names = memberNames();
  // Free places show the empty picture at once; the others when fetched.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].empty()) memberButtons_[i]->setPictures({});
  if (context_.fetchAvatars) context_.fetchAvatars(names);
}

void TeamWindow::setAvatars(const std::array<QImage, 3>& pictures) {
  for (std::size_t i = 0; i < memberButtons_.size(); ++i) memberButtons_[i]->setPictures(pictures[i]);
}

void TeamWindow::join() {
  const auto leader = leaderToJoin(leaderName_->text().toStdString());
  if (!leader) {
    context_.boxes.infoBox(this, toQString(kHintTitle), toQString(kLeaderMissing));
    return;
  }
  context_.sender.send("队伍_加入", {*leader});
}

void TeamWindow::clickMember(std::size_t index) {
  const QString title = memberButtons_[index]->text();
  const QString own = context_.ownName ? context_.ownName() : QString();
  switch (memberClick(title.toStdString(), own.toStdString())) {
    case MemberClick::Nothing: return;
    case MemberClick::OwnSheet:
      if (context_.toggleSheet) context_.toggleSheet();
      return;
    case MemberClick::Teammate:
      if (context_.openTeammate) context_.openTeammate();
      context_.sender.send("队伍_取队友战力", {title.toStdString()});
      return;
  }
}

void TeamWindow::askKick(std::size_t index) {
  const std::string name = memberButtons_[index]->text().toStdString();
  if (name.empty()) return;
  if (context_.boxes.infoBox(this, toQString(kKickTitle), toQString(kickQuestion(name)),
                             QStringLiteral("确定&&取消")) != 0)
    return;
  context_.sender.send("队伍_踢队员", {name});
}

}  // namespace qinglan
