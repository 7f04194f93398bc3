#include "account/login_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "account/remembered_login.h"
#include "core/request_envelope.h"
#include "startup/settings.h"
#include "startup/update_launcher.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/text_wrap.h"

namespace qinglan {
namespace {

// The kit's gold, for captions and the connection notice.
QString gold() {
  return QStringLiteral("color: rgb(%1,%2,%3);").arg(palette::kGold.r).arg(palette::kGold.g).arg(palette::kGold.b);
}

QLabel* caption(QWidget* parent, const QString& text, const QRect& geometry) {
  QLabel* label = makeLabel(parent, QString(), text, geometry);
  label->setStyleSheet(gold());
  return label;
}

}  // namespace

LoginWindow::LoginWindow(QWidget* owner, WindowRegistry* registry, LoginWindowDeps deps)
    : Form(QStringLiteral("登陆注册"), WindowId::Login, owner, registry), deps_(std::move(deps)) {
  setFixedSize(kSize);
  buildControls();
  deps_.services.fetchZones(*this);
  placeOnClient();
  recallRemembered();
  deps_.services.fetchAgreement(*this);
  showAgreementState();
  setFocusPolicy(Qt::ClickFocus);
}

void LoginWindow::showEvent(QShowEvent* event) {
  Form::showEvent(event);
  // The window, not the account box, holds the focus when it opens, so the
  // hint stays until the player clicks the box.
  if (!event->spontaneous()) setFocus();
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::buildControls() {
  // Top band: the announcement.
  announcementBand_ = makePanel(this, QStringLiteral("分组框_登录_2"), {112, 46, 800, 128});
  caption(announcementBand_, QStringLiteral("公告"), {16, 6, 200, 22});
  announcement_ = makeLabel(announcementBand_, QStringLiteral("标签_公告"), QString(), {16, 30, 768, 92});
  announcement_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QLabel* title = makeLabel(this, QString(), QStringLiteral("青岚录"), {312, 184, 400, 70});
  title->setAlignment(Qt::AlignCenter);
  // The skin's sheet sets every font size; the title's own sheet wins.
  title->setStyleSheet(gold() + QStringLiteral("font-family: \"%1\"; font-size: 48px; font-weight: bold;")
                                    .arg(QString::fromUtf8(kTitleFontFamily)));

  // Centre: account, password and the two buttons.
  loginPanel_ = makePanel(this, QStringLiteral("分组框_登录注册"), {362, 262, 300, 186});
  caption(loginPanel_, QStringLiteral("账号"), {24, 22, 48, 30});
  caption(loginPanel_, QStringLiteral("密码"), {24, 66, 48, 30});
  accountBox_ = makeEditBox(loginPanel_, QStringLiteral("编辑框_账号"), {76, 22, 200, 30});
  passwordBox_ = makeEditBox(loginPanel_, QStringLiteral("编辑框_密码"), {76, 66, 200, 30});
  passwordBox_->setPasswordMode(true);
  loginButton_ = makeButton(loginPanel_, QStringLiteral("按钮_登录"), QStringLiteral("登录"), {40, 124, 100, 36});
  registerButton_ = makeButton(loginPanel_, QStringLiteral("按钮_注册"), QStringLiteral("注册"), {160, 124, 100, 36});
  // Until the zone's server answers the connect.
  loginButton_->hide();
  registerButton_->hide();

  agreementPanel_ = makePanel(this, QStringLiteral("分组框_协议"), {362, 458, 300, 40});
  agreementButton_ =
      makeButton(agreementPanel_, QStringLiteral("按钮_协议"), QStringLiteral("使用协议"), {8, 5, 96, 30});
  agreementCheck_ =
      makeCheckBox(agreementPanel_, QStringLiteral("选择框_协议"), QStringLiteral("我已阅读并同意"), {118, 5, 174, 30});

  // Bottom bar: zone choice, zone state and the connection notice.
  zoneBar_ = makePanel(this, QStringLiteral("分组框_登录_3"), {44, 676, 936, 78});
  zoneBox_ = makeDropDown(zoneBar_, QStringLiteral("组合框_选择大区"), {14, 8, 150, 30});
  retryButton_ = makeButton(zoneBar_, QStringLiteral("按钮_重试与更新"), toQString(kRetryCaption), {14, 42, 150, 30});
  retryButton_->hide();
  zoneStatus_ = makeLabel(zoneBar_, QStringLiteral("标签_大区状态"), QString(), {180, 3, 430, 72});
  connectionInfo_ = makeLabel(zoneBar_, QStringLiteral("标签_连接信息"), QString(), {620, 3, 304, 72});
  connectionInfo_->setStyleSheet(gold());

  // The agreement reader, over everything else while shown.
  agreementBox_ = makeTextBox(this, QStringLiteral("编辑框_协议"), kAgreementBox);
  agreementBox_->setReadOnly(true);
  agreementBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  agreementBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  agreementBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  agreementBox_->viewport()->installEventFilter(this);
  agreementBar_ = makeScrollBar(this, QStringLiteral("滚动条_协议显示"), Qt::Vertical,
                                {kAgreementBox.right() + 1, kAgreementBox.top(), 14, kAgreementBox.height()});
  agreeButton_ = makeButton(this, QStringLiteral("按钮_同意"), QStringLiteral("同意"), {452, 612, 120, 40});
  // The text covers the login form: it can be put away without accepting.
  closeAgreementButton_ = makeButton(this, QStringLiteral("按钮_关闭协议"), QStringLiteral("关闭"),
                                     {kAgreementBox.right() + 24, kAgreementBox.top(), 72, 36});
  closeAgreementButton_->hide();

  accountBox_->installEventFilter(this);
  passwordBox_->installEventFilter(this);
  connect(passwordBox_, &QLineEdit::returnPressed, this, &LoginWindow::signIn);
  connect(loginButton_, &QPushButton::clicked, this, &LoginWindow::signIn);
  connect(registerButton_, &QPushButton::clicked, this, &LoginWindow::registerAccount);
  connect(retryButton_, &QPushButton::clicked, this, &LoginWindow::retryOrUpdate);
  connect(zoneBox_, &QComboBox::activated, this, [this] { deps_.services.selectZone(*this); });
  connect(agreementButton_, &QPushButton::clicked, this, [this] {
    toggleAgreement(agreement_);
    showAgreementState();
  });
  connect(closeAgreementButton_, &QPushButton::clicked, this, [this] {
    if (agreement_.textShown) toggleAgreement(agreement_);
    showAgreementState();
  });
  connect(agreeButton_, &QPushButton::clicked, this, [this] {
    acceptAgreement(agreement_);
    showAgreementState();
  });
  connect(agreementCheck_, &QCheckBox::clicked, this, &LoginWindow::agreementTicked);
  connect(agreementBar_, &QScrollBar::valueChanged, this, &LoginWindow::agreementScrolled);
}

void LoginWindow::recallRemembered() {
  using namespace settings_keys;
  const Settings& settings = deps_.settings;
  const StoredLogin stored{settings.read(kSection, kAccount), settings.read(kSection, kPassword),
                           settings.read(kSection, kZone), settings.read(kAgreementSection, kAgreement)};
  const RecalledLogin recalled = recallLogin(stored, deps_.keyDirectory);
  accountBox_->setText(toQString(recalled.account));
  passwordBox_->setText(toQString(recalled.password));
  setZoneText(recalled.zone);
  accountBox_->setHint(toQString(kAccountHint));
  agreement_ = openAgreement(recalled.agreed ? kConsent : std::string_view());
}

// ZoneView -------------------------------------------------------------------

void LoginWindow::setAnnouncement(const std::string& text) { setWrappedText(*announcement_, toQString(text)); }

void LoginWindow::setZoneStatus(const std::string& text) { zoneStatus_->setText(toQString(text)); }

void LoginWindow::setConnectionInfo(const std::string& text) {
  connectionInfo_->setText(toQString(text));
  connectionInfo_->show();
}

void LoginWindow::addZoneName(const std::string& name) {
  const bool chosen = zoneBox_->currentIndex() >= 0;
  zoneBox_->addItem(toQString(name));
  // Adding to an empty list would choose the first zone; the box keeps its
  // own text unless this is the zone it names.
  if (!chosen) zoneBox_->setCurrentIndex(!pendingZone_.empty() && name == pendingZone_ ? zoneBox_->count() - 1 : -1);
}

std::string LoginWindow::zoneText() const {
  return zoneBox_->currentIndex() >= 0 ? zoneBox_->currentText().toStdString() : pendingZone_;
}

void LoginWindow::setZoneText(const std::string& name) {
  pendingZone_ = name;
  zoneBox_->setPlaceholderText(toQString(name));
  zoneBox_->setCurrentIndex(zoneBox_->findText(toQString(name)));
}

void LoginWindow::showRetryButton(const std::string& caption) {
  retryButton_->setText(toQString(caption));
  retryButton_->show();
}

void LoginWindow::hideRetryButton() { retryButton_->hide(); }

void LoginWindow::hideSignInButtons() {
  loginButton_->hide();
  registerButton_->hide();
  // Reconnecting is also the way back from a sign-in that was never
  // answered: the panel returns, its buttons follow the new connection.
  loginPanel_->show();
}

// Agreement ------------------------------------------------------------------

void LoginWindow::setAgreement(const AgreementText& agreement) {
  agreementText_ = agreement;
  // One position per counted character, CR LF included.
  QString text = toQString(agreement.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  agreementBox_->setPlainText(text);
}

void LoginWindow::agreementTicked(bool ticked) {
  const std::optional<LoginNotice> offer = tickAgreement(agreement_, ticked);
  showAgreementState();
  if (!offer || ask(*offer) != 0) return;
  showAgreement(agreement_);
  showAgreementState();
}

void LoginWindow::agreementScrolled(int position) {
  agreementBox_->scrollToCharacter(scrollAgreement(agreement_, position, agreementText_.characterCount));
  noteAgreementEnd();
  showAgreementState();
}

void LoginWindow::noteAgreementEnd() {
  const QScrollBar* lines = agreementBox_->verticalScrollBar();
  if (lines->value() >= lines->maximum()) agreementEndInView(agreement_);
}

void LoginWindow::showAgreementState() {
  {
    const QSignalBlocker block(agreementCheck_);
    agreementCheck_->setChecked(agreement_.ticked);
  }
  agreementBox_->setVisible(agreement_.textShown);
  agreementBar_->setVisible(agreement_.textShown);
  closeAgreementButton_->setVisible(agreement_.textShown);
  agreeButton_->setVisible(agreement_.agreeShown);
  if (agreement_.textShown) {
    agreementBox_->setGeometry(kAgreementBox);
    agreementBar_->setGeometry(kAgreementBox.left() + kAgreementBox.width(), kAgreementBox.top(),
                               agreementBar_->width(), kAgreementBox.height());
    agreementBox_->raise();
    agreementBar_->raise();
    closeAgreementButton_->raise();
  }
  agreeButton_->raise();
}

// Sign-in and registration ---------------------------------------------------

LoginForm LoginWindow::form() const {
  return {accountBox_->value().toStdString(), passwordBox_->text().toStdString(), agreementCheck_->isChecked()};
}

int LoginWindow::ask(const LoginNotice& notice) {
  return deps_.boxes.infoBox(this, toQString(notice.title), toQString(notice.text), toQString(notice.buttons));
}

void LoginWindow::signIn() {
  const LoginForm typed = form();
  if (const auto refusal = checkLogin(typed)) {
    ask(*refusal);
    return;
  }
  const std::string machine = deps_.services.machineCode();
  deps_.credentials = {typed.account, typed.password};

  using namespace settings_keys;
  const StoredLogin stored = rememberLogin(typed.account, typed.password, zoneText(), deps_.keyDirectory);
  deps_.settings.write(kSection, kAccount, stored.account);
  deps_.settings.write(kSection, kPassword, stored.password);
  deps_.settings.write(kSection, kZone, stored.zone);
  deps_.settings.write(kAgreementSection, kAgreement, stored.agreement);

  setConnectionInfo(std::string(kLoginInProgress));
  loginPanel_->hide();
  deps_.sender.sendAs(deps_.credentials, "登录", {machine});
}

void LoginWindow::registerAccount() {
  const LoginForm typed = form();
  if (const auto refusal = checkRegistration(typed)) {
    ask(*refusal);
    return;
  }
  registerButton_->hide();
  const std::string machine = deps_.services.machineCode();
  if (ask(registrationConfirmation(typed)) != 0) {
    registerButton_->show();
    return;
  }
  deps_.sender.sendAs({typed.account, typed.password}, "注册", {machine});
}

void LoginWindow::showRegisterButton() { registerButton_->show(); }

void LoginWindow::refuseLogin(const LoginNotice& refusal) {
  loginPanel_->show();
  ask(refusal);
}

void LoginWindow::retryOrUpdate() {
  if (retryButton_->text() == toQString(kUpdateCaption)) {
    UpdateTarget target{deps_.updaterDir, deps_.service.updaterDigest, deps_.service.updatePage, deps_.updateRequest};
    const ServiceHosts hosts{deps_.service.webApiHost, deps_.service.makerHost, deps_.service.testHost};
    // The zone that found this build outdated publishes the new one; a zone
    // without a page of its own is the maker's.
    target.request.source = systemDataUrl(hosts, zoneText());
    if (target.request.source.empty()) target.request.source = systemDataUrl(hosts, kDefaultZone);
    target.request.downloadPage = deps_.service.updatePage;
    runUpdate(target, deps_.launcher, [this](std::string_view message) {
      deps_.boxes.systemBox(this, toQString(message), toQString(kUpdateErrorTitle), SystemIcon::Error,
                            SystemButtons::Ok);
    });
    return;
  }
  retryButton_->hide();
  // The list goes; the zone the box names stays for the new list.
  const std::string zone = zoneText();
  zoneBox_->clear();
  setZoneText(zone);
  deps_.services.fetchZones(*this);
}

// Keys and the wheel ------------------------------------------------------------

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == accountBox_ || watched == passwordBox_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      EditBox* next = watched == accountBox_ ? passwordBox_ : accountBox_;
      next->setFocus(Qt::TabFocusReason);
      next->caretToEnd();
      return true;
    }
  }
  if (event->type() == QEvent::Wheel && watched == agreementBox_->viewport()) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (delta != 0) {
      const int index = wheelAgreement(agreement_, delta, agreementText_.characterCount);
      {
        const QSignalBlocker block(agreementBar_);
        agreementBar_->setValue(agreement_.position);
      }
      agreementBox_->scrollToCharacter(index);
      noteAgreementEnd();
      showAgreementState();
    }
    return true;
  }
  return Form::eventFilter(watched, event);
}

}  // namespace qinglan
