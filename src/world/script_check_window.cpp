#include "world/script_check_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "protocol/random_code.h"
#include "ui/boxes.h"
#include "ui/skin.h"
#include "ui/text.h"

namespace qinglan {
namespace {

// Lies over the owner while the check is open: dims it and swallows the
// pointer, so nothing below can be used until the check is answered.
class Veil : public QWidget {
 public:
  explicit Veil(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("脚本检测_遮罩"));
    setGeometry(owner->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), toColor(palette::kInk, 110)); }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

}  // namespace

ScriptCheckWindow::ScriptCheckWindow(QWidget* owner, WindowRegistry* registry, const Boxes& boxes,
                                     ScriptCheckState& state, Random& random)
    : Form(QStringLiteral("脚本检测 切勿恶意使用脚本导致封号"), WindowId::ScriptCheck, owner, registry, Look::Card),
      boxes_(boxes),
      state_(state) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  auto* title = new QLabel(windowTitle(), this);
  title->setGeometry(16, 10, kSize.width() - 32, 24);
  title->setFont(uiFont(15, true));
  title->setStyleSheet(
      QStringLiteral("color: rgb(%1,%2,%3);").arg(palette::kGold.r).arg(palette::kGold.g).arg(palette::kGold.b));

  state_.code = state_.zoneCode.empty() ? randomCode(kScriptCheckLength, kScriptCheckKinds, random) : state_.zoneCode;
  code_ = new QLabel(QStringLiteral("验证码：") + toQString(state_.code), this);
  code_->setObjectName(QStringLiteral("透明标签1"));
  code_->setGeometry(24, 48, kSize.width() - 48, 32);
  // A face where I and l, 0 and O differ: the code mixes all of them.
  QFont codeFont(QStringLiteral("DejaVu Sans Mono"));
  codeFont.setStyleHint(QFont::Monospace);
  codeFont.setPixelSize(22);
  codeFont.setBold(true);
  code_->setFont(codeFont);
  code_->setTextInteractionFlags(Qt::NoTextInteraction);
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("编辑框1"));
  entry_->setAccessibleName(QStringLiteral("验证码"));
  entry_->setGeometry(24, 96, 190, 32);
  entry_->setMaxLength(16);
  auto* confirmButton = new QPushButton(QStringLiteral("验证"), this);
  confirmButton->setObjectName(QStringLiteral("按钮1"));
  confirmButton->setGeometry(230, 96, 106, 32);
  connect(confirmButton, &QPushButton::clicked, this, &ScriptCheckWindow::confirm);
  connect(entry_, &QLineEdit::returnPressed, this, &ScriptCheckWindow::confirm);

  if (owner) {
    veil_ = new Veil(owner);
    veil_->show();
    raise();
    move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
  }
  connect(this, &Form::closing, this, [this] {
    if (veil_) veil_->deleteLater();
  });
}

ScriptCheckWindow::~ScriptCheckWindow() {
  if (veil_) veil_->deleteLater();
}

void ScriptCheckWindow::confirm() {
  if (closedWindow(this)) return;
  if (entry_->text().toStdString() != state_.code) {
    boxes_.systemBox(this, QStringLiteral("验证码错误。"), QStringLiteral("错误"), SystemIcon::Error,
                     SystemButtons::Ok);
    return;
  }
  state_.pending = false;
  state_.zoneCode.clear();
  emit passed(toQString(state_.code));
  close();
}

}  // namespace qinglan
