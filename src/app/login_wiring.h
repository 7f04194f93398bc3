#pragma once
// The login window in the client: the hook that opens it, the server's
// answers 连接, 注册 and 登录, the worker threads of its downloads, the
// session as the zone check drives it, and the desktop launcher for the
// updater. Made by ClientApp; tests reach it through ClientApp::login().

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "app/client_hooks.h"
#include "startup/client_paths.h"

#include "account/login_window.h"
#include "core/request_envelope.h"
#include "startup/password_protection.h"

namespace qinglan {

class Boxes;
class ClientState;
class Launcher;
class MainWindow;
class QtHandOver;
class QtUiSide;
class ResourcePaths;
class ServerSession;
class WindowRegistry;
class WireCodec;
class WorkerTally;

class LoginWiring final : private LoginServices {
 public:
  struct Options {
    Launcher* launcher = nullptr;                                // none: the desktop's browser and process start
    std::filesystem::path keyDirectory = defaultKeyDirectory();  // the remembered password's key
  };

  // Sets the openLogin hook and the direct handlers of 连接, 注册 and 登录.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    QtUiSide& uiSide;
    QtHandOver& handOver;
    MainWindow& mainWindow;
    Boxes& boxes;
    const ResourcePaths& resources;
    const WireCodec& codec;
    const ClientPaths& paths;
    ClientHooks& hooks;  // openLogin is filled here
    std::shared_ptr<WorkerTally> workers;
    // The session once the client has started; none before.
    std::function<ServerSession*()> session;
    std::function<void()> quit;
  };

  explicit LoginWiring(Services services);
  // Workers still downloading are cut off from the client: they publish
  // nothing more, and nobody waits for them. Runs after the client's
  // hand-over has shut down.
  ~LoginWiring() override;
  LoginWiring(const LoginWiring&) = delete;
  LoginWiring& operator=(const LoginWiring&) = delete;

  Options& options() { return options_; }

  // Opens the login window, or brings the open one to the front.
  void openLogin();
  // The open login window, if any.
  LoginWindow* window() const;
  // Zone fetches and agreement downloads not yet ended.
  int downloadsRunning() const;

 private:
  struct Shared;

  void fetchZones(LoginWindow& window) override;
  void selectZone(LoginWindow& window) override;
  void fetchAgreement(LoginWindow& window) override;
  std::string machineCode() override;
  void wireAnswers();
  void watchForProbe(LoginWindow& window);

  Services services_;
  Options options_;
  std::shared_ptr<Shared> shared_;  // also held by every worker
  std::unique_ptr<PackSink> sink_;
  std::unique_ptr<Launcher> desktop_;
  RequestSender sender_;
};

}  // namespace qinglan
