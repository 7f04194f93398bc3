#include "app/login_wiring.h"

#include <QDesktopServices>
#include <QEvent>
#include <QProcess>
#include <QUrl>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/client_app.h"
#include "core/server_session.h"
#include "shell/main_window.h"
#include "startup/environment_check.h"
#include "startup/machine_code.h"
#include "startup/update_launcher.h"
#include "ui/info_box.h"
#include "ui/qt_hand_over.h"
#include "ui/qt_ui_side.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// 服务/环境检测 = "真" refuses virtual machines in the zone check.
constexpr std::string_view kEnvironmentCheckKey = "环境检测";
// Set in the environment, the client reports the login window's first
// paint on stdout and ends (the start-up benchmark's finishing line); set
// to "stay", it goes on running (the memory benchmark measures it then).
constexpr const char* kProbeVariable = "QINGLAN_LOGIN_PROBE";
// How long the end of the client waits for downloads still running.
constexpr auto kWorkerGrace = std::chrono::seconds(2);

QString qt(const std::string& text) { return QString::fromStdString(text); }

class SessionSink final : public PackSink {
 public:
  explicit SessionSink(ClientApp& app) : app_(app) {}
  bool sendPack(std::string_view body) override {
    ServerSession* session = app_.session();
    return session && session->sendPack(body);
  }

 private:
  ClientApp& app_;
};

class DesktopLauncher final : public Launcher {
 public:
  bool openPage(const std::string& url) override { return QDesktopServices::openUrl(QUrl(qt(url))); }
  bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    QStringList list;
    for (const std::string& argument : arguments) list << qt(argument);
    return QProcess::startDetached(qt(program.string()), list, qt(program.parent_path().string()));
  }
};

// The UI hand-over as workers that may outlive the client see it: once
// closed it runs nothing and returns at once.
class WorkerHandOver final : public UiHandOver {
 public:
  explicit WorkerHandOver(UiHandOver& ui) : ui_(&ui) {}

  void runOnUi(const std::function<void()>& fn) override {
    UiHandOver* ui = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (!ui_) return;
      ui = ui_;
      ++inside_;
    }
    ui->runOnUi(fn);
    {
      std::lock_guard lock(mutex_);
      --inside_;
    }
    left_.notify_all();
  }

  // The target must already refuse new callers, so that callers inside it
  // return at once.
  void close() {
    std::unique_lock lock(mutex_);
    ui_ = nullptr;
    left_.wait(lock, [this] { return inside_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable left_;
  UiHandOver* ui_;
  int inside_ = 0;
};

// The zone controls of one login window, which may close while its fetch
// still runs. Called on the UI thread only.
class GuardedZoneView final : public ZoneView {
 public:
  explicit GuardedZoneView(QPointer<LoginWindow> window) : window_(std::move(window)) {}

  void setAnnouncement(const std::string& text) override {
    if (window_) window_->setAnnouncement(text);
  }
  void setZoneStatus(const std::string& text) override {
    if (window_) window_->setZoneStatus(text);
  }
  void setConnectionInfo(const std::string& text) override {
    if (window_) window_->setConnectionInfo(text);
  }
  void addZoneName(const std::string& name) override {
    if (window_) window_->addZoneName(name);
  }
  std::string zoneText() const override { return window_ ? window_->zoneText() : std::string(); }
  void setZoneText(const std::string& name) override {
    if (window_) window_->setZoneText(name);
  }
  void showRetryButton(const std::string& caption) override {
    if (window_) window_->showRetryButton(caption);
  }
  void hideRetryButton() override {
    if (window_) window_->hideRetryButton();
  }
  void hideSignInButtons() override {
    if (window_) window_->hideSignInButtons();
  }

 private:
  QPointer<LoginWindow> window_;
};

// The server session with ConnectionState, as the zone check of one login
// window drives it. Every step runs on the UI thread, where ConnectionState
// lives. Once that window has closed, or the client has ended, its check
// no longer touches the session: a late fetch must not stop a connection
// that someone signed in on meanwhile.
class SessionLink final : public ZoneSession {
 public:
  SessionLink(ClientApp& app, UiHandOver& ui, QPointer<LoginWindow> window)
      : app_(app), ui_(ui), window_(std::move(window)) {}

  bool connectionState() const override {
    bool connected = false;
    ui_.runOnUi([&] { connected = window_ && app_.state().connected; });
    return connected;
  }
  void setConnectionState(bool connected) override {
    ui_.runOnUi([&] {
      if (window_) app_.state().connected = connected;
    });
  }
  void connectZone(const std::string& host, int port) override {
    ui_.runOnUi([&] {
      if (ServerSession* session = window_ ? app_.session() : nullptr) session->connectZone(host, port);
    });
  }
  void disconnectZone() override {
    ui_.runOnUi([&] {
      if (ServerSession* session = window_ ? app_.session() : nullptr) session->disconnectZone();
    });
  }

 private:
  ClientApp& app_;
  UiHandOver& ui_;
  QPointer<LoginWindow> window_;
};

// Reports the first paint of the watched window, once.
class FirstPaintProbe final : public QObject {
 public:
  FirstPaintProbe(QObject* parent, std::function<void()> painted) : QObject(parent), painted_(std::move(painted)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && painted_) {
      auto painted = std::move(painted_);
      painted_ = nullptr;
      painted();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> painted_;
};

}  // namespace

// What the workers share with the client and keep alive after it.
struct LoginWiring::Shared {
  explicit Shared(UiHandOver& ui) : handOver(ui) {}

  // Starts a detached worker that holds this record.
  static void start(const std::shared_ptr<Shared>& shared, std::function<void()> job) {
    {
      std::lock_guard lock(shared->mutex);
      ++shared->running;
    }
    std::thread([shared, job = std::move(job)] {
      job();
      {
        std::lock_guard lock(shared->mutex);
        --shared->running;
      }
      shared->finished.notify_all();
    }).detach();
  }

  WorkerHandOver handOver;
  ZoneDirectory directory;  // lives for the process: every fetch appends
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
};

LoginWiring::LoginWiring(ClientApp& app)
    : app_(app),
      shared_(std::make_shared<Shared>(app.handOver())),
      sink_(std::make_unique<SessionSink>(app)),
      desktop_(std::make_unique<DesktopLauncher>()),
      sender_(app.codec(), *sink_, app.state().credentials) {
  app_.hooks().openLogin = [this] { openLogin(); };
  wireAnswers();
}

LoginWiring::~LoginWiring() {
  shared_->handOver.close();
  std::unique_lock lock(shared_->mutex);
  shared_->finished.wait_for(lock, kWorkerGrace, [this] { return shared_->running == 0; });
}

int LoginWiring::downloadsRunning() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

LoginWindow* LoginWiring::window() const {
  return qobject_cast<LoginWindow*>(app_.windows().find(WindowId::Login));
}

void LoginWiring::openLogin() {
  if (LoginWindow* open = window()) {
    open->placeOnClient();
    return;
  }
  ClientState& state = app_.state();
  auto* login = new LoginWindow(app_.mainWindow().windowLayer(), &app_.windows(),
                                LoginWindowDeps{state.settings, state.service, state.settings.file().parent_path(),
                                                options_.keyDirectory, state.credentials, sender_, app_.infoBox(),
                                                app_.dialogs(), options_.launcher ? *options_.launcher : *desktop_,
                                                *this});
  if (std::getenv(kProbeVariable)) watchForProbe(*login);
  login->show();
}

void LoginWiring::watchForProbe(LoginWindow& window) {
  const bool stay = std::string_view(std::getenv(kProbeVariable)) == "stay";
  window.installEventFilter(new FirstPaintProbe(&window, [this, stay] {
    std::fputs("login window shown\n", stdout);
    std::fflush(stdout);
    if (!stay) app_.quit();
  }));
}

void LoginWiring::wireAnswers() {
  QtUiSide& ui = app_.uiSide();
  ui.setDirectHandler(MessageKind::Connect, [this](const std::string& text) {
    if (LoginWindow* login = window()) login->setConnectionInfo(text);
  });
  ui.setDirectHandler(MessageKind::Register, [this](const std::string& text) {
    if (LoginWindow* login = window()) login->showRegisterButton();
    const LoginNotice answer = registrationAnswer(text);
    app_.infoBox()(qt(answer.title), qt(answer.text), qt(answer.buttons));
  });
  ui.setDirectHandler(MessageKind::Login, [this](const std::string& text) {
    const LoginAnswer answer = loginAnswer(text);
    LoginWindow* login = window();
    if (answer.nextScreen) {
      if (login) login->close();
      app_.mainWindow().requestScreen(static_cast<NextScreen>(*answer.nextScreen));
    } else if (login) {
      login->refuseLogin(*answer.refusal);
    }
  });
}

void LoginWiring::fetchZones(LoginWindow& window) {
  const ServiceSettings& service = app_.state().service;
  const ServiceHosts hosts{service.webApiHost, service.makerHost, service.testHost};
  const std::string version = app_.state().clientVersion;
  const std::shared_future<std::string> digest = app_.state().buildDigest;
  const bool refuseVirtual = app_.state().settings.readBool(settings_keys::kServiceSection, kEnvironmentCheckKey);
  // The client is touched only through the hand-over, which runs nothing
  // once the client has ended.
  Shared::start(shared_, [shared = shared_, app = &app_, hosts, version, digest, refuseVirtual,
                          target = QPointer<LoginWindow>(&window)] {
    const ClientBuild build{version, digest.valid() ? digest.get() : std::string()};
    GuardedZoneView view(target);
    SessionLink session(*app, shared->handOver, target);
    ZoneContext context{shared->directory, view, session, build, environmentAllows(refuseVirtual)};
    fetchZoneDirectory(hosts, context, shared->handOver);
  });
}

void LoginWiring::selectZone(LoginWindow& window) {
  const bool refuseVirtual = app_.state().settings.readBool(settings_keys::kServiceSection, kEnvironmentCheckKey);
  SessionLink session(app_, shared_->handOver, &window);
  ZoneContext context{shared_->directory, window, session,
                      ClientBuild{app_.state().clientVersion,
                                  app_.state().buildDigest.valid() ? app_.state().buildDigest.get() : std::string()},
                      environmentAllows(refuseVirtual)};
  InlineHandOver here;
  qinglan::selectZone(context, here);
}

void LoginWiring::fetchAgreement(LoginWindow& window) {
  Shared::start(shared_, [shared = shared_, host = app_.state().service.makerHost,
                          target = QPointer<LoginWindow>(&window)] {
    const AgreementText agreement = qinglan::fetchAgreement(host);
    shared->handOver.runOnUi([&] {
      if (target) target->setAgreement(agreement);
    });
  });
}

std::string LoginWiring::machineCode() { return qinglan::machineCode(); }

}  // namespace qinglan
