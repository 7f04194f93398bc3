// The zone's chat page (zone/data/web/chat.html) in a real browser, made
// by the plugin the client loads, against a loopback zone whose answers the
// test holds back: its script runs here, so this program links the browser.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/plugins.h"
#include "protocol/clock.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"

namespace qinglan {
namespace {

// The zone's own chat page, against a zone that holds its first answer
// back and repeats old lines in every answer: the page never has two
// fetches out, and shows each line once, keyed by its number.
TEST(ChatRoomPage, TheZonesPageFetchesOneAtATimeAndShowsEachLineOnce) {
  QFile page(QStringLiteral(QINGLAN_ZONE_CONTENT_DIR "/web/chat.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const std::string html = page.readAll().toStdString();
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0, mostRunning = 0, answered = 0;
  bool released = false;
  test::LoopbackHttpServer web([&](httplib::Server& s) {
    s.Get("/",
          [&](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html; charset=utf-8"); });
    s.Get("/chat/api/state", [&](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      mostRunning = std::max(mostRunning, ++running);
      changed.notify_all();
      if (answered == 0) changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
      --running;
      ++answered;
      changed.notify_all();
      res.set_content(R"({"消息":[{"序号":"1","时间":"07:00:01","道号":"甲","内容":"第一句"},)"
                      R"({"序号":"2","时间":"07:00:02","道号":"乙","内容":"第二句"}],"在线":["甲","乙"]})",
                      "application/json; charset=utf-8");
    });
  });
  QTemporaryDir run;
  const std::filesystem::path runDir = run.path().toStdString();
  Settings::inRunDirectory(runDir).write("服务", "网站API", web.base());
  test::ScriptedDialogs dialogs;
  FixedClock clock({2024, 6, 1, 7, 5, 9});
  ScriptedRandom random;
  ClientApp client({runDir, runDir / "lock"},
                   {&dialogs, &clock, &random, [](int) {}, webPagesFromPlugin(QStringLiteral(QINGLAN_WEB_PLUGIN))});
  ASSERT_EQ(client.start(), std::nullopt);
  client.state().credentials = {"甲", "secret"};
  client.mainWindow().requestScreen(NextScreen::GameScreen);
  ASSERT_TRUE(test::waitFor([&] { return client.gameScreen().screen() != nullptr; }));
  auto* view = qobject_cast<QWebEngineView*>(client.gameScreen().screen()->findChild<QWidget*>("浏览框_闲云聊天室"));
  ASSERT_NE(view, nullptr);
  auto script = [&](const QString& code) {
    auto result = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(code, [result](const QVariant& v) { *result = v; });
    EXPECT_TRUE(test::waitFor([&] { return result->has_value(); }, std::chrono::seconds(30))) << code.toStdString();
    return result->value_or(QVariant());
  };
  ASSERT_TRUE(test::waitFor(
      [&] {
        std::lock_guard lock(mutex);
        return running == 1;
      },
      std::chrono::seconds(60)));
  // Two more rounds (the timer's, a sent line's) while the first is out.
  script(QStringLiteral("refresh(); refresh(); true"));
  {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  // The round asked for during the first fetch follows it.
  ASSERT_TRUE(test::waitFor(
      [&] {
        std::lock_guard lock(mutex);
        return answered >= 2 && running == 0;
      },
      std::chrono::seconds(30)));
  const QString rows =
      QStringLiteral("Array.from(document.querySelectorAll('#lines div')).map(r => r.textContent).join('|')");
  ASSERT_TRUE(test::waitFor([&] { return script(rows).toString().contains(QStringLiteral("第二句")); },
                            std::chrono::seconds(30)));
  const QString shown = script(rows).toString();
  EXPECT_EQ(shown.count(QStringLiteral("第一句")), 1) << shown.toStdString();
  EXPECT_EQ(shown.count(QStringLiteral("第二句")), 1) << shown.toStdString();
  EXPECT_EQ(script(QStringLiteral("document.querySelectorAll('#lines div[data-id=\"2\"]').length")).toInt(), 1);
  std::lock_guard lock(mutex);
  EXPECT_EQ(mostRunning, 1);
}

}  // namespace
}  // namespace qinglan
