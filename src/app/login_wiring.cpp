#include "app/login_wiring.h"

#include <unistd.h>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/client_state.h"
#include "core/server_session.h"
#include "core/worker_tally.h"
#include "shell/main_window.h"
#include "shell/sign_off.h"
#include "startup/environment_check.h"
#include "startup/machine_code.h"
#include "startup/update_launcher.h"
#include "ui/boxes.h"
#include "ui/qt_hand_over.h"
#include "ui/qt_ui_side.h"
#include "ui/resource_paths.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// 服务/环境检测 = "真" refuses virtual machines in the zone check.
constexpr std::string_view kEnvironmentCheckKey = "环境检测";
// Set in the environment, the client reports the login window's first
// paint on stdout and ends (the start-up benchmark's finishing line); set
// to "stay", it goes on running (the memory benchmark measures it then).
constexpr const char* kProbeVariable = "QINGLAN_LOGIN_PROBE";

QString qt(const std::string& text) { return QString::fromStdString(text); }

class SessionSink final : public PackSink {
 public:
  explicit SessionSink(std::function<ServerSession*()> session) : session_(std::move(session)) {}
  bool sendPack(std::string_view body) override {
    ServerSession* session = session_();
    return session && session->sendPack(body);
  }

 private:
  std::function<ServerSession*()> session_;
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
  // The check's texts pass under a sign-off's reason: the fetch of a window
  // reopened by a sign-off must not hide why the player was signed off.
  void setConnectionInfo(const std::string& text) override {
    if (window_ && !holdsSignOffNotice(window_)) window_->setConnectionInfo(text);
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
  SessionLink(const LoginWiring::Services& services, UiHandOver& ui, QPointer<LoginWindow> window)
      : services_(services), ui_(ui), window_(std::move(window)) {}

  bool connectionState() const override {
    bool connected = false;
    ui_.runOnUi([&] { connected = window_ && services_.state.connected; });
    return connected;
  }
  void setConnectionState(bool connected) override {
    ui_.runOnUi([&] {
      if (window_) services_.state.connected = connected;
    });
  }
  void connectZone(const std::string& host, int port) override {
    ui_.runOnUi([&] {
      if (ServerSession* session = window_ ? services_.session() : nullptr) session->connectZone(host, port);
    });
  }
  void disconnectZone() override {
    ui_.runOnUi([&] {
      if (ServerSession* session = window_ ? services_.session() : nullptr) session->disconnectZone();
    });
  }

 private:
  const LoginWiring::Services& services_;
  UiHandOver& ui_;
  QPointer<LoginWindow> window_;
};

// What the updater is told besides the zone's page, which 更新 adds.
UpdateRequest updateRequest(const ClientPaths& paths) {
  UpdateRequest request;
  request.client = paths.program;
  request.runDir = paths.runDirArgument;
  request.clientPid = static_cast<int>(::getpid());
  return request;
}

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
  Shared(UiHandOver& ui, std::shared_ptr<WorkerTally> tally) : handOver(ui), workers(std::move(tally)) {}

  // Starts a worker that holds this record; nobody joins it.
  static void start(const std::shared_ptr<Shared>& shared, std::function<void()> job) {
    ++shared->running;
    WorkerTally::start(shared->workers, [shared, job = std::move(job)] {
      job();
      --shared->running;
    });
  }

  WorkerHandOver handOver;
  ZoneDirectory directory;  // lives for the process: every fetch appends
  std::shared_ptr<WorkerTally> workers;
  std::atomic<int> running{0};
};

LoginWiring::LoginWiring(Services services)
    : services_(std::move(services)),
      shared_(std::make_shared<Shared>(services_.handOver, services_.workers)),
      sink_(std::make_unique<SessionSink>(services_.session)),
      desktop_(std::make_unique<DesktopLauncher>()),
      sender_(services_.codec, *sink_, services_.state.credentials) {
  services_.hooks.openLogin = [this] { openLogin(); };
  wireAnswers();
}

LoginWiring::~LoginWiring() { shared_->handOver.close(); }

int LoginWiring::downloadsRunning() const { return shared_->running; }

LoginWindow* LoginWiring::window() const { return qobject_cast<LoginWindow*>(services_.windows.find(WindowId::Login)); }

void LoginWiring::openLogin() {
  if (LoginWindow* open = window()) {
    open->placeOnClient();
    return;
  }
  ClientState& state = services_.state;
  auto* login =
      new LoginWindow(services_.mainWindow.windowLayer(), &services_.windows,
                      LoginWindowDeps{state.settings, state.service, services_.paths.updaterDir,
                                      updateRequest(services_.paths), options_.keyDirectory, state.credentials, sender_,
                                      services_.boxes, options_.launcher ? *options_.launcher : *desktop_, *this});
  if (std::getenv(kProbeVariable)) watchForProbe(*login);
  login->show();
}

void LoginWiring::watchForProbe(LoginWindow& window) {
  // "zone": wait for the zone check too, and end once it has connected
  // (the sign-in buttons show) or stopped (the retry or update button shows).
  // "update": the same, but an outdated client presses 更新 and stays for
  // the updater to end it.
  // "stay": report the first paint and keep running (the memory benchmark).
  const std::string_view mode = std::getenv(kProbeVariable);
  const bool zone = mode == "zone" || mode == "update";
  const bool update = mode == "update";
  const bool stay = mode == "stay";
  QPointer<LoginWindow> target(&window);
  window.installEventFilter(new FirstPaintProbe(&window, [this, zone, update, stay, target] {
    const bool pack = services_.resources.exists(QStringLiteral("资源/界面/图标.png"));
    std::printf("login window shown\npack: %s\n",
                pack ? services_.resources.path(QStringLiteral("资源")).toStdString().c_str() : "missing");
    std::fflush(stdout);
    if (!zone || !target) {
      if (!stay) services_.quit();
      return;
    }
    auto* poll = new QTimer(target);
    QObject::connect(poll, &QTimer::timeout, target, [this, target, update, poll] {
      auto* signIn = target->findChild<QWidget*>(QStringLiteral("按钮_登录"));
      auto* retry = target->findChild<QPushButton*>(QStringLiteral("按钮_重试与更新"));
      const bool connected = signIn && signIn->isVisible();
      if (!connected && !(retry && retry->isVisible())) return;
      auto* info = target->findChild<QLabel*>(QStringLiteral("标签_连接信息"));
      std::printf("zone: %s\n", connected ? "connected" : info ? info->text().toStdString().c_str() : "");
      std::fflush(stdout);
      if (update && !connected && retry->text() == QString::fromUtf8(kUpdateCaption.data(), kUpdateCaption.size())) {
        poll->stop();
        std::puts("update: pressed");
        std::fflush(stdout);
        retry->click();
        return;
      }
      services_.quit();
    });
    poll->start(50);
  }));
}

void LoginWiring::wireAnswers() {
  QtUiSide& ui = services_.uiSide;
  // The greeting of a new connection passes under a sign-off's reason.
  ui.setDirectHandler(MessageKind::Connect, [this](const std::string& text) {
    if (LoginWindow* login = window(); login && !holdsSignOffNotice(login)) login->setConnectionInfo(text);
  });
  ui.setDirectHandler(MessageKind::Register, [this](const std::string& text) {
    if (LoginWindow* login = window()) login->showRegisterButton();
    const LoginNotice answer = registrationAnswer(text);
    services_.boxes.infoBox(nullptr, qt(answer.title), qt(answer.text), qt(answer.buttons));
  });
  ui.setDirectHandler(MessageKind::Login, [this](const std::string& text) {
    // An answer with no login window open to take it changes nothing: it
    // must not close and rebuild the screen the player is on.
    LoginWindow* login = window();
    if (!login) return;
    const LoginAnswer answer = loginAnswer(text);
    if (answer.nextScreen) {
      login->close();
      services_.mainWindow.requestScreen(static_cast<NextScreen>(*answer.nextScreen));
    } else {
      login->refuseLogin(*answer.refusal);
    }
  });
}

void LoginWiring::fetchZones(LoginWindow& window) {
  // The window opens, or the player asked for 重试: the texts of this fetch show.
  releaseSignOffNotice(&window);
  const ServiceSettings& service = services_.state.service;
  const ServiceHosts hosts{service.webApiHost, service.makerHost, service.testHost};
  const std::string version = services_.state.clientVersion;
  const std::shared_future<std::string> digest = services_.state.buildDigest;
  const bool refuseVirtual = services_.state.settings.readBool(settings_keys::kServiceSection, kEnvironmentCheckKey);
  // The client is touched only through the hand-over, which runs nothing
  // once the client has ended.
  Shared::start(shared_, [shared = shared_, services = &services_, hosts, version, digest, refuseVirtual,
                          target = QPointer<LoginWindow>(&window)] {
    const ClientBuild build{version, digest.valid() ? digest.get() : std::string()};
    GuardedZoneView view(target);
    SessionLink session(*services, shared->handOver, target);
    ZoneContext context{shared->directory, view, session, build, environmentAllows(refuseVirtual)};
    fetchZoneDirectory(hosts, context, shared->handOver);
  });
}

void LoginWiring::selectZone(LoginWindow& window) {
  releaseSignOffNotice(&window);  // the player picked a zone
  const bool refuseVirtual = services_.state.settings.readBool(settings_keys::kServiceSection, kEnvironmentCheckKey);
  SessionLink session(services_, shared_->handOver, &window);
  ZoneContext context{shared_->directory, window, session,
                      ClientBuild{services_.state.clientVersion, services_.state.buildDigest.valid()
                                                                     ? services_.state.buildDigest.get()
                                                                     : std::string()},
                      environmentAllows(refuseVirtual)};
  InlineHandOver here;
  qinglan::selectZone(context, here);
}

void LoginWiring::fetchAgreement(LoginWindow& window) {
  Shared::start(shared_,
                [shared = shared_, host = services_.state.service.makerHost, target = QPointer<LoginWindow>(&window)] {
                  const AgreementText agreement = qinglan::fetchAgreement(host);
                  shared->handOver.runOnUi([&] {
                    if (target) target->setAgreement(agreement);
                  });
                });
}

std::string LoginWiring::machineCode() { return qinglan::machineCode(); }

}  // namespace qinglan
