#include "account/character_creation_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {

CharacterCreationWindow::CharacterCreationWindow(QWidget* owner, WindowRegistry* registry,
                                                 const ResourcePaths& resources, RequestSender& sender,
                                                 const Boxes& boxes, std::function<void()> created)
    : Form(QStringLiteral("新建角色"), WindowId::CharacterCreation, owner, registry),
      sender_(sender),
      boxes_(boxes),
      created_(std::move(created)) {
  setFixedSize(kSize);

  portrait_ = makePictureBox(this, QStringLiteral("图片框_立绘"), {150, 170, 240, 440});
  runDir_ = resources.runDir();
  showPortrait();

  QFrame* form = makePanel(this, QStringLiteral("分组框_登录注册"), {440, 230, 440, 320});
  QLabel* intro = makeLabel(form, QStringLiteral("标签EX1"),
                            QStringLiteral("初入苍澜界，请为自己取一个道号，再选定修行之身。\n"
                                           "道号可由中文、英文字母与数字组成，一经确定，便伴你踏上仙途。"),
                            {24, 16, 392, 92});
  intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  makeLabel(form, QStringLiteral("标签_道号"), QStringLiteral("道号："), {24, 124, 60, 32});
  nameBox_ = makeEditBox(form, QStringLiteral("编辑框_道号"), {88, 124, 300, 32});
  nameBox_->setHint(toQString(kNameHint));
  maleBox_ = makeCheckBox(form, QStringLiteral("选择框_男修"), QStringLiteral("男修"), {88, 176, 100, 28});
  femaleBox_ = makeCheckBox(form, QStringLiteral("选择框_女修"), QStringLiteral("女修"), {208, 176, 100, 28});
  startButton_ = makeButton(form, QStringLiteral("按钮_开启仙途"), QStringLiteral("开启仙途"), {140, 246, 160, 42});

  connect(maleBox_, &QCheckBox::clicked, this, [this] {
    gender_.clickMale();
    syncGenderBoxes();
  });
  connect(femaleBox_, &QCheckBox::clicked, this, [this] {
    gender_.clickFemale();
    syncGenderBoxes();
  });
  connect(startButton_, &QPushButton::clicked, this, &CharacterCreationWindow::startJourney);

  placeOnClient();
}

void CharacterCreationWindow::syncGenderBoxes() {
  const QSignalBlocker male(maleBox_);
  const QSignalBlocker female(femaleBox_);
  maleBox_->setChecked(gender_.male);
  femaleBox_->setChecked(gender_.female);
  showPortrait();
}

void CharacterCreationWindow::showPortrait() {
  portrait_->setPicture(loadResourceImage(runDir_, toQString(creationPortrait(gender_))));
}

void CharacterCreationWindow::startJourney() {
  // The box's own text: a hint left in it fails the name rule.
  const std::string name = nameBox_->text().toStdString();
  const CreationRequest request = prepareCreation(name, gender_);
  if (!request.nameAccepted) {
    boxes_.infoBox(this, toQString(kCreationNoticeTitle), toQString(kBadNameText));
    return;
  }
  const SystemAnswer answer =
      boxes_.systemBox(this, toDisplayText(request.confirmText), toQString(kCreationConfirmTitle), SystemIcon::None,
                       SystemButtons::YesNo);
  if (answer != SystemAnswer::Yes) return;
  sender_.send("新建角色", {request.gender, name});
  startButton_->hide();
}

void CharacterCreationWindow::answer(std::string_view data) {
  const CreationAnswer outcome = creationAnswer(data);
  if (outcome.created) {
    const std::function<void()> created = created_;
    close();
    if (created) created();
    return;
  }
  startButton_->show();
  boxes_.infoBox(this, toQString(kCreationNoticeTitle), toQString(outcome.refusal));
}

}  // namespace qinglan
