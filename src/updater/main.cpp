// 更新程序: the client's updater. Started by the client with "自动更新" and
// the orders of startup/update_request.h; replaces the client beside it with
// the build the zone publishes and starts it.

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <atomic>
#include <iostream>
#include <thread>

#include "startup/build_info.h"
#include "startup/update_request.h"
#include "ui/kit_style.h"
#include "ui/skin.h"
#include "updater/publisher_key.h"
#include "updater/update_job.h"
#include "updater/updater_window.h"

namespace {

using namespace qinglan;
using namespace qinglan::updater;

constexpr const char* kUsage =
    "usage: 更新程序 自动更新 [--client PATH] [--source URL] [--page URL] [--run-dir DIR] [--pid PID]\n"
    "  --client   the client program to replace and start (default: qinglan beside the updater)\n"
    "  --source   the zone's system-data page that publishes the new client\n"
    "  --page     the download page, opened where this installation is not the updater's to change\n"
    "              or the zone offers a build the publisher did not sign\n"
    "  --run-dir  passed on to the new client\n"
    "  --pid      the running client, ended once the new one is in place\n";

// Where the updater must not replace the client: who does.
std::string refusal(Owner owner, const UpdateRequest& request) {
  return owner == Owner::PackageManager ? "这份青岚录由系统的软件包管理器安装，也由它更新：请用软件包管理器更新青岚录。"
                                        : "客户端所在的文件夹 " + request.client.parent_path().string() +
                                              " 不可写入，更新程序无法替换它：请用安装青岚录的方式更新。";
}

void openDownloadPage(const UpdateRequest& request) {
  if (!request.downloadPage.empty()) QDesktopServices::openUrl(QUrl(QString::fromStdString(request.downloadPage)));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::string error;
  auto request = parseUpdaterArguments(args, error);
  if (!request) {
    std::cerr << "更新程序: " << error << '\n' << kUsage;
    return 2;
  }
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("qinglan-updater"));
  app.setQuitOnLastWindowClosed(false);
  installKitFonts(app);
  installKitStyle(app);
  if (request->client.empty()) request->client = programFile().parent_path() / "qinglan";
  request->client = std::filesystem::absolute(request->client);

  std::atomic<bool> cancel = false;
  std::atomic<bool> finished = false;
  int exitCode = 1;
  // Deleted when it closes, like every game window; the worker reaches it
  // only through the application's queue and this guard.
  QPointer<UpdaterWindow> window = new UpdaterWindow([&] {
    cancel = true;
    if (finished) QCoreApplication::exit(exitCode);
  });
  window->adjustSize();
  if (const QScreen* screen = window->screen())
    window->move(screen->availableGeometry().center() - window->rect().center());
  window->show();

  if (const Owner owner = clientOwner(request->client); owner != Owner::Player) {
    finished = true;
    exitCode = 0;
    window->showFailure(refusal(owner, *request), true);
    openDownloadPage(*request);
    return app.exec();
  }

  // Held from the start: the number cannot pass to another process meanwhile.
  std::optional<RunningClient> oldClient = RunningClient::attach(request->clientPid, request->client);

  auto onUi = [&app](std::function<void()> step) {
    QMetaObject::invokeMethod(&app, std::move(step), Qt::QueuedConnection);
  };
  JobEvents events;
  events.status = [&](const std::string& status) {
    onUi([window, status] {
      if (window) window->setStatus(status);
    });
  };
  events.progress = [&](std::uint64_t received, std::uint64_t total) {
    onUi([window, received, total] {
      if (window) window->setProgress(received, total);
    });
  };
  const UpdateTrust trust{kPublisherKey, std::string(kClientVersion)};
  std::jthread worker([&] {
    JobResult result = runUpdateJob(*request, trust, oldClient, events, cancel);
    onUi([&, result] {
      finished = true;
      if (result.outcome) {
        std::cout << "更新程序: started " << request->client.string() << " (pid " << *result.started << ")"
                  << std::endl;
        exitCode = 0;
        QCoreApplication::exit(0);
        return;
      }
      std::cerr << "更新程序: " << result.outcome.error << std::endl;
      if (result.untrusted) openDownloadPage(*request);
      // Closed meanwhile: nobody is left to read the reason.
      if (cancel || !window)
        QCoreApplication::exit(exitCode);
      else
        window->showFailure(result.outcome.error, !result.replaced);
    });
  });
  const int code = app.exec();
  cancel = true;
  return code;
}
