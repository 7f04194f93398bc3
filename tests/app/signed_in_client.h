#pragma once
// A whole client in-process, signed in to a ZoneHarness's zone with an
// account and character made there beforehand, on its game screen.

#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/client_app.h"
#include "protocol/random.h"
#include "support/scripted_dialogs.h"
#include "ui/window_registry.h"
#include "zone_harness.h"

namespace qinglan::test {

class SignedInClient {
 public:
  SignedInClient(ZoneHarness& zone, const std::string& account);
  ~SignedInClient();
  SignedInClient(const SignedInClient&) = delete;
  SignedInClient& operator=(const SignedInClient&) = delete;

  std::filesystem::path runDir() const { return run_.path().toStdString(); }
  ClientApp& app() { return *app_; }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = app_->windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  // A box with this title whose text holds `part` was shown.
  bool asked(const QString& title, const QString& part) const;

  ScriptedDialogs dialogs;  // first made, last gone: the client points at it

 private:
  QTemporaryDir run_;
  ScriptedRandom random_;
  std::unique_ptr<ClientApp> app_;
};

}  // namespace qinglan::test
