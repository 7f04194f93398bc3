#pragma once
// The login window "登陆注册": the zone box and its status lines, account and
// password, the usage agreement, registration and sign-in. The checks and
// texts are the plain functions of login_rules and agreement_rules; the
// downloads run on worker threads the client starts for the window
// (LoginServices) and reach it on the UI thread only.

#include <filesystem>
#include <string>

#include "account/agreement_rules.h"
#include "account/login_rules.h"
#include "startup/update_request.h"
#include "startup/zone_selection.h"
#include "ui/form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace qinglan {

class Boxes;
class EditBox;
class Launcher;
class LoginWindow;
class RequestSender;
class Settings;
class TextBox;
struct ServiceSettings;
struct SessionCredentials;

// What the window asks of the client around it.
class LoginServices {
 public:
  virtual ~LoginServices() = default;
  // Announcement, zones and system data on a worker thread, ending with the
  // zone check; the results reach the window while it is open.
  virtual void fetchZones(LoginWindow& window) = 0;
  // The zone box changed: check and connect now, on the UI thread.
  virtual void selectZone(LoginWindow& window) = 0;
  // The agreement on a worker thread; it arrives through setAgreement.
  virtual void fetchAgreement(LoginWindow& window) = 0;
  virtual std::string machineCode() = 0;
};

struct LoginWindowDeps {
  Settings& settings;                  // 配置.ini: the remembered values
  const ServiceSettings& service;      // updater digest and download page
  std::filesystem::path updaterDir;    // where the updater is
  UpdateRequest updateRequest;         // the updater's orders; 更新 adds the zone's page
  std::filesystem::path keyDirectory;  // the remembered password's key
  SessionCredentials& credentials;     // set when 登录 is sent
  RequestSender& sender;
  const Boxes& boxes;
  Launcher& launcher;
  LoginServices& services;
};

class LoginWindow final : public Form, public ZoneView {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};
  static constexpr QRect kAgreementBox{160, 92, 704, 572};

  // Opens the way the window always opens: the zone fetch started, placed
  // on the client, the remembered values filled in, the agreement download
  // started.
  LoginWindow(QWidget* owner, WindowRegistry* registry, LoginWindowDeps deps);
  ~LoginWindow() override;

  // ZoneView: the zone fetch and check write here (UI thread).
  void setAnnouncement(const std::string& text) override;
  void setZoneStatus(const std::string& text) override;
  void setConnectionInfo(const std::string& text) override;
  void addZoneName(const std::string& name) override;
  std::string zoneText() const override;
  void setZoneText(const std::string& name) override;
  void showRetryButton(const std::string& caption) override;
  void hideRetryButton() override;
  void hideSignInButtons() override;

  // The downloaded agreement.
  void setAgreement(const AgreementText& agreement);

  // The server's answers.
  void showRegisterButton();                     // 注册 answered
  void refuseLogin(const LoginNotice& refusal);  // 登录 refused

  const AgreementState& agreement() const { return agreement_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void recallRemembered();
  void signIn();
  void registerAccount();
  void retryOrUpdate();
  void agreementTicked(bool ticked);
  void agreementScrolled(int position);
  void showAgreementState();
  // 同意 once the text's last line is in view.
  void noteAgreementEnd();
  int ask(const LoginNotice& notice);
  LoginForm form() const;

  LoginWindowDeps deps_;
  AgreementState agreement_;
  AgreementText agreementText_;
  std::string pendingZone_;  // the zone box's text while no listed zone is chosen

  QFrame* announcementBand_ = nullptr;
  QLabel* announcement_ = nullptr;
  QFrame* loginPanel_ = nullptr;
  EditBox* accountBox_ = nullptr;
  EditBox* passwordBox_ = nullptr;
  QPushButton* loginButton_ = nullptr;
  QPushButton* registerButton_ = nullptr;
  QFrame* zoneBar_ = nullptr;
  QComboBox* zoneBox_ = nullptr;
  QLabel* zoneStatus_ = nullptr;
  QLabel* connectionInfo_ = nullptr;
  QPushButton* retryButton_ = nullptr;
  QFrame* agreementPanel_ = nullptr;
  QPushButton* agreementButton_ = nullptr;
  QCheckBox* agreementCheck_ = nullptr;
  TextBox* agreementBox_ = nullptr;
  QScrollBar* agreementBar_ = nullptr;
  QPushButton* agreeButton_ = nullptr;
  QPushButton* closeAgreementButton_ = nullptr;
};

}  // namespace qinglan
