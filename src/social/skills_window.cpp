#include "social/skills_window.h"

#include <QLabel>

#include "core/request_envelope.h"
#include "items/item_tooltip.h"
#include "items/quantity_prompt.h"
#include "shell/main_window.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr QSize kSkillsPanelSize{386, 410};
constexpr std::array<const char*, kMasteries> kMasteryLabels{"标签_体质精通", "标签_武学精通", "标签_道法精通",
                                                             "标签_身法精通"};
constexpr std::array<const char*, kMasteries> kMasteryButtons{"按钮_体质_加", "按钮_武学_加", "按钮_道法_加",
                                                              "按钮_身法_加"};
constexpr std::array<const char*, kSkillSlots> kSkillPictures{"图片框_主动技能", "图片框_被动技能", "图片框_特殊技能"};
constexpr std::array<const char*, kSkillSlots> kSkillLabels{"标签_主动技能", "标签_被动技能", "标签_特殊技能"};
constexpr std::array<const char*, kSkillSlots> kSlotCaptions{"主动", "被动", "特殊"};

}  // namespace

SkillsWindow::SkillsWindow(SkillsContext context, QWidget* owner)
    : Form(QStringLiteral("功法"), WindowId::Skills, owner, &context.windows, Look::Card), context_(context) {
  context_.mainWindow.switchBackdrop(QStringLiteral("功法_背景_1"), kCloudLevel, false, false);
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  QFrame* outer = makePanel(this, QStringLiteral("分组框_功法"), QRect(QPoint(0, 0), kSize));
  makeTitleLabel(outer, QStringLiteral("功法"), {0, 6, kSize.width(), 28});
  auto* masteryTab =
      makeImageButton(outer, QStringLiteral("超级按钮_功力"), {56, 36, 136, 30}, {}, QStringLiteral("功力"));
  auto* skillTab =
      makeImageButton(outer, QStringLiteral("超级按钮_法术"), {216, 36, 136, 30}, {}, QStringLiteral("法术"));
  connect(masteryTab, &QAbstractButton::clicked, this, &SkillsWindow::showMasteries);
  connect(skillTab, &QAbstractButton::clicked, this, &SkillsWindow::showSkills);
  buildMasteries(outer);
  buildSkills(outer);
  placeOnClient(kOffset);
  masteryPanel_->move(kPanelAt);
  masteryPanel_->show();
  skillPanel_->hide();
  context_.sender.sendBare("专精_技能属性");
}

void SkillsWindow::buildMasteries(QFrame* outer) {
  masteryPanel_ = makePanel(outer, QStringLiteral("分组框_功力"), {kPanelAt, kSkillsPanelSize});
  makeLabel(masteryPanel_, {}, QStringLiteral("以感悟精进根基，每点感悟可提升一点专精。"), {20, 12, 346, 30});
  for (std::size_t m = 0; m < kMasteries; ++m) {
    const int top = 56 + static_cast<int>(m) * 64;
    masteryLabels_[m] = makeLabel(masteryPanel_, QString::fromUtf8(kMasteryLabels[m]),
                                  toQString(masteryWord(m)) + QStringLiteral("精通："), {24, top, 230, 36});
    auto* raise = makeButton(masteryPanel_, QString::fromUtf8(kMasteryButtons[m]), QStringLiteral("提升"),
                             {270, top + 2, 90, 32});
    connect(raise, &QPushButton::clicked, this, [this, m] { raiseMastery(m); });
  }
  insight_ = makeLabel(masteryPanel_, QStringLiteral("标签_感悟"), QStringLiteral("感悟："), {24, 320, 336, 36});
}

void SkillsWindow::buildSkills(QFrame* outer) {
  skillPanel_ = makePanel(outer, QStringLiteral("分组框_法术"), {kPanelAt, kSkillsPanelSize});
  for (std::size_t s = 0; s < kSkillSlots; ++s) {
    const int top = 8 + static_cast<int>(s) * 134;
    makeLabel(skillPanel_, {}, QString::fromUtf8(kSlotCaptions[s]), {12, top + 60, 56, 24})
        ->setAlignment(Qt::AlignCenter);
    pictures_[s] = makePictureBox(skillPanel_, QString::fromUtf8(kSkillPictures[s]), {12, top + 4, 56, 56});
    skillLabels_[s] = makeLabel(skillPanel_, QString::fromUtf8(kSkillLabels[s]), {}, {80, top, 294, 84});
    skillLabels_[s]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString n = QString::number(s + 1);
    auto* train = makeButton(skillPanel_, QStringLiteral("按钮_增加熟练") + n, QStringLiteral("增加熟练"),
                             {80, top + 90, 120, 30});
    auto* forget = makeButton(skillPanel_, QStringLiteral("按钮_遗忘法术") + n, QStringLiteral("遗忘法术"),
                              {214, top + 90, 120, 30});
    connect(train, &QPushButton::clicked, this, [this, s] { this->train(s); });
    connect(forget, &QPushButton::clicked, this, [this, s] { this->forget(s); });
  }
}

void SkillsWindow::showMasteries() {
  context_.mainWindow.switchBackdrop(QStringLiteral("功法_背景_1"), kCloudLevel, false, false);
  masteryPanel_->move(kPanelAt);
  masteryPanel_->show();
  skillPanel_->hide();
}

void SkillsWindow::showSkills() {
  context_.mainWindow.switchBackdrop(QStringLiteral("功法_背景_2"), kCloudLevel, false, false);
  skillPanel_->move(kPanelAt);
  skillPanel_->show();
  masteryPanel_->hide();
}

void SkillsWindow::redraw(const JsonDocument& data) {
  const SkillsView view = redrawSkills(data, context_.catalogue, context_.state);
  for (std::size_t m = 0; m < kMasteries; ++m) masteryLabels_[m]->setText(toQString(view.masteries[m]));
  insight_->setText(toQString(view.insight));
  for (std::size_t s = 0; s < kSkillSlots; ++s) {
    const SkillSlotView& slot = view.skills[s];
    if (slot.iconId.empty()) {
      pictures_[s]->clear();
    } else {
      const std::optional<std::string> icon = itemIconPath(slot.iconId);
      pictures_[s]->setPicture(icon ? loadResourceImage(context_.resources.runDir(), toQString(*icon)) : QImage());
    }
    skillLabels_[s]->setText(toQString(slot.text));
  }
}

void SkillsWindow::raiseMastery(std::size_t mastery) {
  if (insightTooLow(context_.state.insight)) {
    context_.boxes.infoBox(this, toQString(kMasteryTitle), toQString(kInsightTooLow));
    return;
  }
  QuantityPromptState& prompt = context_.prompter.state();
  prompt.masteryAttribute = std::string(masteryWord(mastery));
  prompt.insight = context_.state.insight;
  context_.prompter.open(PromptMode::Mastery, this);
}

void SkillsWindow::train(std::size_t slot) {
  if (context_.state.learned[slot].empty()) {
    context_.boxes.infoBox(this, toQString(kSpellTitle), toQString(notLearnedText(slot)));
    return;
  }
  context_.prompter.state().skillSlot = std::string(skillSlotWord(slot));
  context_.prompter.open(PromptMode::Proficiency, this);
}

void SkillsWindow::forget(std::size_t slot) {
  if (context_.state.learned[slot].empty()) {
    context_.boxes.infoBox(this, toQString(kSpellTitle), toQString(notLearnedText(slot)));
    return;
  }
  if (context_.boxes.infoBox(this, toQString(kForgetTitle), toQString(forgetQuestion(slot)),
                             toQString(kForgetButtons)) != 0)
    return;
  context_.sender.send("技能_熟练_遗忘", {"遗忘", std::string(skillSlotWord(slot)), "0"});
}

}  // namespace qinglan
