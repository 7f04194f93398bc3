#include "social/sect_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "items/item_tooltip.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"
#include "ui/text_wrap.h"

namespace qinglan {
namespace {

constexpr QSize kSectPanelSize{600, 420};
constexpr QRect kMenu{24, 169, 290, 420};
constexpr QRect kGuide{24, 598, 912, 62};
constexpr QRect kJoinForm{336, 260, 420, 150};
constexpr QRect kMembersPage{300, 44, 288, 364};
constexpr QRect kTerritoryPage{16, 120, 568, 288};

struct BasicLabel {
  const char* name;
  const char* caption;
};
constexpr BasicLabel kBasicLabels[] = {{"标签_宗门", "宗门名称："}, {"标签_资产", "宗门资产："},
                                       {"标签_声望", "宗门声望："}, {"标签_功法", "宗门功法："},
                                       {"标签_等级", "宗门等级："}, {"标签_守护", "护宗神兽："},
                                       {"标签_职位", "宗门职位："}, {"标签_贡献", "宗门贡献："},
                                       {"标签_任务", "宗门任务："}};

QLabel* panelTitle(QWidget* panel, const QString& text) {
  return makeTitleLabel(panel, text, {0, 8, panel->width(), 28});
}

const SectRefusal& refusalOf(std::string_view button) {
  for (const SectRefusal& r : sectRefusals())
    if (r.button == button) return r;
  return sectRefusals().front();
}

}  // namespace

SectWindow::SectWindow(SectContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("宗门"), WindowId::Sect, owner, context.windows, context.mainWindow),
      context_(std::move(context)) {
  closeSceneOnAnyClose();
  buildGuide();
  buildMenu();
  for (const SectSection& section : sectSections()) buildPanel(section)->hide();
  buildJoinForm();
  menu_->hide();
  maskToControls(*this);
}

void SectWindow::buildGuide() {
  QFrame* guide = makePanel(this, QStringLiteral("分组框_对话"), kGuide);
  guideLine_ = makeLabel(guide, QStringLiteral("标签_对话框"), {}, {18, 6, kGuide.width() - 36, kGuide.height() - 12});
}

void SectWindow::buildMenu() {
  menu_ = makePanel(this, QStringLiteral("分组框_宗门"), kMenu);
  panelTitle(menu_, QStringLiteral("宗门大殿"));
  int top = 48;
  for (const SectSection& section : sectSections()) {
    const QString name = toQString(section.button);
    QString caption = name.mid(name.indexOf(QLatin1Char('_')) + 1);
    auto* button = makeButton(menu_, name, caption, {45, top, 200, 38});
    connect(button, &QPushButton::clicked, this, [this, &section] { showSection(section); });
    top += 48;
  }
  refusalButton(menu_, "按钮_宗门建设", QStringLiteral("宗门建设"), {45, top, 200, 38});
}

void SectWindow::buildJoinForm() {
  QFrame* form = joinForm_ = makePanel(this, QStringLiteral("分组框_引荐"), kJoinForm);
  panelTitle(form, QStringLiteral("拜入宗门"));
  sectName_ = makeEditBox(form, QStringLiteral("编辑框_宗门"), {24, 48, kJoinForm.width() - 48, 34});
  auto* join = makeButton(form, QStringLiteral("按钮_加入宗门"), QStringLiteral("加入宗门"), {24, 98, 176, 36});
  auto* found = makeButton(form, QStringLiteral("按钮_建立宗门"), QStringLiteral("建立宗门"), {220, 98, 176, 36});
  connect(join, &QPushButton::clicked, this, &SectWindow::join);
  connect(found, &QPushButton::clicked, this,
          [this] { context_.boxes.infoBox(this, toQString(kGuideName), toQString(kFoundText)); });
  form->hide();
}

QFrame* SectWindow::buildPanel(const SectSection& section) {
  QFrame* panel = makePanel(this, toQString(section.panel), QRect(kPanelAt, kSectPanelSize));
  panels_.emplace(std::string(section.panel), panel);
  const QString name = toQString(section.button);
  panelTitle(panel, name.mid(name.indexOf(QLatin1Char('_')) + 1));
  if (section.panel == "分组框_基础信息") buildBasicPanel(panel);
  if (section.panel == "分组框_藏经阁") buildScripturePanel(panel);
  if (section.panel == "分组框_宗门任务") buildTaskPanel(panel);
  if (section.panel == "分组框_宗门试炼") buildTrialPanel(panel);
  if (section.panel == "分组框_领取俸禄") buildSalaryPanel(panel);
  if (section.panel == "分组框_宗门领地") buildTerritoryPanel(panel);
  return panel;
}

void SectWindow::buildBasicPanel(QFrame* panel) {
  int top = 44;
  for (const BasicLabel& l : kBasicLabels) {
    labels_.emplace(l.name,
                    makeLabel(panel, QString::fromUtf8(l.name), QString::fromUtf8(l.caption), {20, top, 270, 32}));
    top += 36;
  }
  auto* leave = makeButton(panel, QStringLiteral("按钮_退出宗门"), QStringLiteral("退出宗门"), {20, top + 4, 140, 34});
  connect(leave, &QPushButton::clicked, this, &SectWindow::askLeave);
}

void SectWindow::buildScripturePanel(QFrame* panel) {
  for (int k = 0; k < 4; ++k) {
    const int top = 44 + k * 92;
    const QString n = QString::number(k + 1);
    scriptures_[static_cast<std::size_t>(k)] =
        makePictureBox(panel, QStringLiteral("图片框_功法") + n, {20, top + 8, 60, 60});
    QLabel* text = makeLabel(panel, QStringLiteral("标签_描述_功法_") + n, {}, {96, top, 360, 80});
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labels_.emplace("标签_描述_功法_" + n.toStdString(), text);
    const QRect at(470, top + 22, 112, 34);
    if (k == 0) {
      auto* learn = makeButton(panel, QStringLiteral("按钮_学习功法1"), QStringLiteral("学习功法"), at);
      connect(learn, &QPushButton::clicked, this, &SectWindow::askLearn);
    } else {
      refusalButton(panel, ("按钮_学习功法" + n.toStdString()).c_str(), QStringLiteral("学习功法"), at);
    }
  }
}

void SectWindow::buildTaskPanel(QFrame* panel) {
  makeLabel(panel, {}, QStringLiteral("领取宗门任务，为宗门效力，可得宗门贡献。"), {20, 44, 560, 30});
  const char* grades[] = {"SSS", "SS", "S", "A", "A1", "A2", "A3"};
  int i = 0;
  for (const char* grade : grades) {
    const QRect at(20 + (i % 4) * 142, 90 + (i / 4) * 56, 128, 40);
    refusalButton(panel, (std::string("按钮_宗门任务_") + grade).c_str(),
                  QString::fromUtf8(grade) + QStringLiteral("级任务"), at);
    ++i;
  }
}

void SectWindow::buildTrialPanel(QFrame* panel) {
  makeLabel(panel, {}, QStringLiteral("晋升考核"), {20, 40, 200, 28});
  const std::pair<const char*, const char*> promotions[] = {{"按钮_宗门任务_晋升内门", "晋升内门"},
                                                            {"按钮_宗门任务_晋升三长老", "挑战三长老"},
                                                            {"按钮_宗门任务_晋升二长老", "挑战二长老"},
                                                            {"按钮_宗门任务_晋升大长老", "挑战大长老"}};
  int i = 0;
  for (const auto& [name, caption] : promotions)
    refusalButton(panel, name, QString::fromUtf8(caption), {20 + (i++) * 142, 72, 128, 36});
  // The deputy's challenge has no answer yet.
  makeButton(panel, QStringLiteral("按钮_宗门任务_晋升副宗主"), QStringLiteral("挑战副宗主"), {20, 118, 128, 36});
  makeLabel(panel, {}, QStringLiteral("试炼之地"), {20, 170, 200, 28});
  i = 0;
  for (const TrialGround& ground : trialGrounds()) {
    const QRect at(20 + (i % 4) * 142, 204 + (i / 4) * 52, 128, 38);
    auto* button = makeButton(panel, toQString(ground.button), toQString(ground.place), at);
    const std::string place(ground.place);
    connect(button, &QPushButton::clicked, this, [this, place] { context_.sender.sendDungeonState(place); });
    ++i;
  }
}

void SectWindow::buildSalaryPanel(QFrame* panel) {
  makeLabel(panel, {}, QStringLiteral("宗门弟子每日可按职位领取俸禄，俸禄由大长老发放。"), {20, 48, 560, 30});
  refusalButton(panel, "按钮_领取俸禄_执行", QStringLiteral("领取俸禄"), {20, 92, 140, 36});
}

void SectWindow::buildTerritoryPanel(QFrame* panel) {
  labels_.emplace("标签_领地",
                  makeLabel(panel, QStringLiteral("标签_领地"), QStringLiteral("宗门领地："), {16, 40, 568, 30}));
  address_ = makeEditBox(panel, QStringLiteral("编辑框EX1"), {16, 78, 452, 32});
  auto* go = makeButton(panel, QStringLiteral("按钮EX1"), QStringLiteral("前往"), {478, 78, 106, 32});
  connect(go, &QPushButton::clicked, this, &SectWindow::loadAddress);
  connect(address_, &QLineEdit::returnPressed, this, &SectWindow::loadAddress);
}

QPushButton* SectWindow::refusalButton(QWidget* parent, const char* name, const QString& caption,
                                       const QRect& geometry) {
  auto* button = makeButton(parent, QString::fromUtf8(name), caption, geometry);
  const std::string key(name);
  connect(button, &QPushButton::clicked, this, [this, key] { refuse(refusalOf(key)); });
  return button;
}

void SectWindow::open() {
  context_.sender.sendSect("宗门_数据", "基础信息");
  opening_ = sectOpening(context_.sect, context_.race);
  if (opening_.member) {
    menu_->show();
    // Already asked for above.
    showPanel(sectSections().front());
  } else {
    joinForm_->show();
    if (opening_.nameBox) sectName_->setText(toQString(*opening_.nameBox));
  }
  if (opening_.guideLine) setGuideLine(*opening_.guideLine);
  enterScene(toQString(opening_.backdrop), kCloudLevel);
  if (context_.webPages)
    membersView_ = context_.webPages(panels_.at("分组框_基础信息"), QStringLiteral("浏览框_成员"), kMembersPage,
                                     context_.membersPage);
  maskToControls(*this);
}

void SectWindow::showSection(const SectSection& section) {
  showPanel(section);
  if (section.panel == "分组框_基础信息") context_.sender.sendSect("宗门_数据", "基础信息");
}

void SectWindow::showPanel(const SectSection& section) {
  for (auto& [name, panel] : panels_) {
    if (name != section.panel) {
      panel->hide();
      continue;
    }
    panel->move(kPanelAt);
    panel->show();
  }
  if (section.panel == "分组框_基础信息") {
    if (auto line = memberGuideLine(context_.sect)) setGuideLine(*line);
  } else {
    setGuideLine(std::string(section.guideLine));
  }
  maskToControls(*this);
}

void SectWindow::showBasicData(const JsonDocument& data) {
  const SectBasicLabels l = sectBasicLabels(data, context_.catalogue);
  label("标签_宗门")->setText(toQString(l.name));
  label("标签_资产")->setText(toQString(l.assets));
  label("标签_声望")->setText(toQString(l.reputation));
  for (std::size_t k = 0; k < l.scriptures.size(); ++k) {
    const auto& entry = l.scriptures[k];
    const std::optional<std::string> icon = itemIconPath(entry.id);
    scriptures_[k]->setPicture(icon ? loadResourceImage(context_.resources.runDir(), toQString(*icon)) : QImage());
    setWrappedText(*label(("标签_描述_功法_" + std::to_string(k + 1)).c_str()), toQString(entry.text));
  }
  label("标签_功法")->setText(toQString(l.technique));
  label("标签_等级")->setText(toQString(l.level));
  label("标签_守护")->setText(toQString(l.guardian));
  label("标签_职位")->setText(toQString(l.position));
  label("标签_贡献")->setText(toQString(l.contribution));
  label("标签_任务")->setText(toQString(l.task));
  const std::string territory = data.text("宗门领地");
  label("标签_领地")->setText(QStringLiteral("宗门领地：") + toQString(territory.empty() ? "无" : territory));
}

QString SectWindow::guardianName() const {
  QString text = label("标签_守护")->text();
  return text.remove(toQString(kGuardianPrefix));
}

void SectWindow::setGuideLine(const std::string& line) { setWrappedText(*guideLine_, toQString(line)); }

void SectWindow::refuse(const SectRefusal& refusal) {
  if (!refusal.guideAfterBox) setGuideLine(std::string(refusal.guideLine));
  context_.boxes.infoBox(this, guardianName(), toQString(refusal.boxText));
  // The box may have outlived the window (a sign-off while it was open).
  if (refusal.guideAfterBox && !isClosed()) setGuideLine(std::string(refusal.guideLine));
}

void SectWindow::askLearn() {
  if (context_.boxes.infoBox(this, toQString(kSectTitle), toQString(kLearnQuestion), toQString(kSectButtons)) == 0)
    context_.sender.sendSect("宗门_学习功法", "学习");
}

void SectWindow::askLeave() {
  if (context_.boxes.infoBox(this, toQString(kSectTitle), toQString(kLeaveQuestion), toQString(kSectButtons)) == 0)
    context_.sender.sendSect("宗门_退出", "退出");
}

void SectWindow::join() {
  const std::string name = sectName_->text().toStdString();
  if (name.empty()) {
    context_.boxes.infoBox(this, toQString(kGuideName), toQString(kNoNameText));
    return;
  }
  context_.sender.sendSect("宗门_加入", name);
}

void SectWindow::loadAddress() {
  if (!context_.webPages) return;
  const QString address = address_->text();
  // A view shows the page it was made with: each address gets a fresh one.
  auto replace = [&](QPointer<QWidget>& view, QWidget* parent, const QString& name, const QRect& at) {
    delete view;
    view = context_.webPages(parent, name, at, address);
  };
  replace(territoryView_, panels_.at("分组框_宗门领地"), QStringLiteral("浏览框_领地"), kTerritoryPage);
  replace(membersView_, panels_.at("分组框_基础信息"), QStringLiteral("浏览框_成员"), kMembersPage);
}

}  // namespace qinglan
