#include "shell/settings_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "shell/tray_icon.h"
#include "startup/boss_key_names.h"
#include "startup/settings.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/qt_key_codes.h"

namespace qinglan {
namespace {

// Holds only a key's name: any key pressed in it, Tab included, replaces
// the text with that key's name (empty for a key without one).
class KeyNameBox : public QLineEdit {
 public:
  explicit KeyNameBox(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // even keys bound to shortcuts come here
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    setText(QString::fromStdString(editorKeyName(virtualKeyOf(*event))));
    event->accept();
  }
};

}  // namespace

SettingsWindow::SettingsWindow(QWidget* owner, WindowRegistry* registry, Settings& settings, UserSettings& memory,
                               const Boxes& boxes, std::function<void(bool)> cloudsRunning, bool trayAvailable,
                               bool bossKeyEverywhere)
    : Form(QStringLiteral("设置"), WindowId::Settings, owner, registry, Look::Card),
      settings_(settings),
      memory_(memory),
      boxes_(boxes),
      cloudsRunning_(std::move(cloudsRunning)) {
  using namespace settings_keys;
  setFixedSize(kSize + QSize(0, bossKeyEverywhere ? 0 : 54));

  makeTitleLabel(this, QStringLiteral("设置"), {0, 6, kSize.width(), 28});
  // The game screen's button toggles the window; this closes it where it stands.
  auto* closeButton =
      makeButton(this, QStringLiteral("按钮_关闭"), QStringLiteral("×"), {kSize.width() - 40, 8, 28, 26});
  closeButton->setToolTip(QStringLiteral("关闭"));
  closeButton->setStyleSheet(QStringLiteral("padding: 0; font-size: 18px;"));
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

  auto* keyLabel = new QLabel(QStringLiteral("老板键："), this);
  keyLabel->setObjectName(QStringLiteral("透明标签1"));
  keyLabel->setGeometry(24, 44, 64, 26);
  keyBox_ = new KeyNameBox(this);
  keyBox_->setObjectName(QStringLiteral("编辑框1"));
  keyLabel->setBuddy(keyBox_);  // read as 老板键
  keyBox_->setGeometry(92, 44, 150, 26);
  auto* enable = new QCheckBox(QStringLiteral("启用热键"), this);
  enable->setObjectName(QStringLiteral("选择框_启用"));
  enable->setGeometry(262, 44, 150, 26);
  auto* cloudsOff = new QCheckBox(QStringLiteral("关闭动态云"), this);
  cloudsOff->setObjectName(QStringLiteral("选择框_关闭云"));
  cloudsOff->setGeometry(24, 82, 160, 26);
  auto* suppress = new QCheckBox(QStringLiteral("最小化后后台时屏蔽所有信息弹窗"), this);
  suppress->setObjectName(QStringLiteral("选择框_屏蔽信息框"));
  suppress->setGeometry(24, 116, 400, 26);
  auto* closeRule = new QLabel(closeButtonRule(trayAvailable), this);
  closeRule->setObjectName(QStringLiteral("标签_关闭按钮"));
  closeRule->setGeometry(24, 150, 410, 26);
  if (!bossKeyEverywhere) {
    auto* keyRule =
        new QLabel(QStringLiteral("老板键：只在青岚录的窗口有焦点时有效（Wayland 下程序不能全局抢占按键）。"), this);
    keyRule->setObjectName(QStringLiteral("标签_老板键范围"));
    keyRule->setWordWrap(true);
    keyRule->setGeometry(24, 180, 410, 46);
  }

  // Every change of the key box is written, the first filling included: a
  // box showing "F1键" then holds what the file holds.
  connect(keyBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { settings_.write(kSection, kBossKeyName, text.toStdString()); });
  enable->setChecked(settings_.readBool(kSection, kBossKeyOn));
  QString keyName = QString::fromStdString(settings_.read(kSection, kBossKeyName));
  keyBox_->setText(keyName.isEmpty() ? QString::fromStdString(editorKeyName(112)) : keyName);
  suppress->setChecked(memory_.suppressInfoBoxes);
  cloudsOff->setChecked(memory_.cloudsOff);

  connect(enable, &QCheckBox::clicked, this, [this](bool ticked) {
    settings_.writeBool(kSection, kBossKeyOn, ticked);
    if (ticked)
      boxes_.systemBox(this, QStringLiteral("设置老板键后请重新启动程序。"), QStringLiteral("苍澜界"), SystemIcon::None,
                       SystemButtons::Ok);
  });
  connect(suppress, &QCheckBox::clicked, this, [this](bool ticked) {
    memory_.suppressInfoBoxes = ticked;
    settings_.writeBool(kSection, kSuppressInfoBoxes, ticked);
  });
  connect(cloudsOff, &QCheckBox::clicked, this, [this](bool ticked) {
    cloudsRunning_(!ticked);
    memory_.cloudsOff = ticked;
    settings_.writeBool(kSection, kCloudsOff, ticked);
  });
}

}  // namespace qinglan
