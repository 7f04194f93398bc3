// The client fuzzer: a seeded mutation driver. Every message type the zone
// sends (the corpus, recorded from the end-to-end tests) is mutated in its
// values, types, sizes and nesting, enciphered with the day's key and fed,
// from a thread of its own as the session's io thread does, through the
// client's dispatcher and hand-over into a whole client, while each window
// is opened in turn. Boxes are answered by the scripted dialogs.
//
// Built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test
// builds it in build-asan): a crash or a sanitizer report ends the run with
// the report. A UI stall longer than the limit while a message's handler
// runs (the time without a beat of a heartbeat timer on the UI thread
// inside the hand-over's job, timed with the monotonic clock; a handler's
// own waits run the event loop and beat), and resident memory
// growing past the bound after the first round of windows, are reported and
// make the exit code 1 (stalls only with --fail-on-stall: sanitizers and a
// busy machine make everything slower).
//
//   client_fuzz --corpus FILE [--seed N] [--seconds S] [--stall-ms MS]
//               [--memory-mb MB] [--fail-on-stall]
//   client_fuzz --condense RECORDED OUT   # the corpus from recorded messages

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/alchemy_wiring.h"
#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "core/server_session.h"
#include "fuzz/message_mutator.h"
#include "protocol/clock.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "ui/qt_hand_over.h"
#include "ui/sound_player.h"
#include "ui/window_registry.h"

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine, so that resident memory says what the client keeps;
// Qt keeps a few allocations to the end: leaks are not the question here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:quarantine_size_mb=16"; }
#endif
// An undefined-behaviour report ends the run like a crash.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace qinglan::fuzz {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Options {
  std::string corpus;
  std::uint64_t seed = 1;
  int seconds = 60;
  int stallMs = 100;
  long memoryMb = 256;
  bool failOnStall = false;
};

class SilentSounds final : public SoundPlayer {
 public:
  bool play(const QString&, const QString&, bool) override { return false; }
  bool stop(const QString&) override { return false; }
};

long residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

std::vector<std::string> readLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A window to open before a round of messages, and how.
struct Phase {
  const char* name;
  std::function<void(ClientApp&)> open;
};

QWidget* screenOf(ClientApp& app) { return app.gameScreen().screen(); }

std::vector<Phase> phases() {
  auto onScreen = [](WindowOpener GameScreenActions::*action) {
    return [action](ClientApp& app) {
      if (QWidget* screen = screenOf(app); screen && app.gameScreen().actions().*action)
        (app.gameScreen().actions().*action)(screen);
    };
  };
  return {
      {"login", [](ClientApp& app) { app.mainWindow().requestScreen(NextScreen::Login); }},
      {"character creation", [](ClientApp& app) { app.mainWindow().requestScreen(NextScreen::CharacterCreation); }},
      {"game screen", [](ClientApp& app) { app.mainWindow().requestScreen(NextScreen::GameScreen); }},
      {"character sheet", onScreen(&GameScreenActions::characterSheet)},
      {"bag", onScreen(&GameScreenActions::bag)},
      {"cultivation", onScreen(&GameScreenActions::cultivation)},
      {"skills", onScreen(&GameScreenActions::skills)},
      {"sect", onScreen(&GameScreenActions::sect)},
      {"team", onScreen(&GameScreenActions::team)},
      {"residence", onScreen(&GameScreenActions::residence)},
      {"settings", onScreen(&GameScreenActions::settings)},
      {"town", onScreen(&GameScreenActions::town)},
      {"world map", onScreen(&GameScreenActions::worldMap)},
      {"service",
       [](ClientApp& app) {
         if (QWidget* screen = screenOf(app); screen && app.gameScreen().actions().service)
           app.gameScreen().actions().service(screen, QStringLiteral("百晓通"));
       }},
      {"alchemy",
       [](ClientApp& app) {
         if (QWidget* screen = screenOf(app)) app.alchemy().openAlchemy(screen);
       }},
  };
}

class Driver {
 public:
  Driver(Options options, std::vector<std::string> corpus)
      : options_(std::move(options)),
        clock_({2024, 6, 1, 7, 5, 9}),
        codec_(clock_),
        mutator_(options_.seed, std::move(corpus)),
        web_([](httplib::Server&) {}) {
    Settings settings = Settings::inRunDirectory(runDir());
    for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, web_.base());
    std::filesystem::create_directories(runDir() / "资源/数据/战斗记录");
    // The client's waits shortened to a few event-loop rounds.
    auto shortWait = [](int) {
      const auto until = Clock::now() + milliseconds(5);
      while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    app_ = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                       ClientSeams{&dialogs_, &clock_, &random_, shortWait, {}, [](int) {}, &sounds_});
  }

  int run() {
    if (app_->start()) {
      std::fprintf(stderr, "fuzz: the client did not start\n");
      return 2;
    }
    app_->state().credentials = {"qingyun", "secret"};
    app_->gameScreen().actions().restart = [] {};
    int code = 0;
    std::thread feeder([&] { code = feed(); });
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
      if (finished_) QCoreApplication::exit(0);
    });
    done.start(20);
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { beat(); });
    heartbeat.start(2);
    app_->handOver().setJobWatch([this](bool running) { handlerRunning(running); });
    QApplication::exec();
    feeder.join();
    app_->handOver().setJobWatch({});
    app_->handOver().shutdown();
    return code;
  }

 private:
  std::filesystem::path runDir() const { return run_.path().toStdString(); }

  void onUi(const std::function<void()>& fn) { app_->handOver().runOnUi(fn); }

  static long long now() { return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch()).count(); }

  // On the UI thread. The time since the last beat or the handler's start,
  // whichever is later, is time the UI could not run because of it.
  void beat() {
    const long long at = now();
    if (inHandler_) handlerStall(at - mark_);
    mark_ = at;
  }
  void handlerRunning(bool running) {
    // The driver's own jobs (opening windows) are no message's.
    if (running && !feeding_) return;
    const long long at = now();
    if (!running && inHandler_) handlerStall(at - mark_);
    inHandler_ = running;
    mark_ = at;
  }
  void handlerStall(long long gap) {
    std::lock_guard lock(mutex_);
    if (gap > slowestGapMs_) {
      slowestGapMs_ = gap;
      slowestGap_ = current_;
    }
    if (gap > options_.stallMs) {
      ++stalls_;
      std::printf("fuzz: UI stall %lld ms in the handler of %s\n", gap, current_.c_str());
      std::fflush(stdout);
    }
  }

  // On the feeder thread: the whole schedule.
  int feed() {
    const auto end = Clock::now() + std::chrono::seconds(options_.seconds);
    const std::vector<Phase> all = phases();
    long baselineMb = -1, peakGrowthMb = 0;
    std::vector<std::string> perRound;
    std::size_t rounds = 0;
    while (Clock::now() < end) {
      for (const Phase& phase : all) {
        if (Clock::now() >= end) break;
        if (phase.name != std::string("login") && phase.name != std::string("character creation") &&
            phase.name != std::string("game screen"))
          ensureGameScreen();
        onUi([&] { phase.open(*app_); });
        settle();
        for (int i = 0; i < kMessagesPerPhase && Clock::now() < end; ++i) feedOne(phase.name);
        onUi([&] { dialogs_.forgetAsked(); });
      }
      ++rounds;
      const long now = residentMb();
      perRound.push_back(std::to_string(now));
      if (baselineMb < 0) {
        baselineMb = now;  // after every window has been open once
      } else {
        peakGrowthMb = std::max(peakGrowthMb, now - baselineMb);
      }
    }
    std::printf("fuzz: seed %llu, %zu messages in %zu rounds of %zu windows, %zu corpus texts\n",
                static_cast<unsigned long long>(options_.seed), fed_, rounds, all.size(), mutator_.corpus().size());
    {
      std::lock_guard lock(mutex_);
      std::printf("fuzz: longest UI stall in a handler %lld ms (%s), %zu over %d ms\n", slowestGapMs_,
                  slowestGap_.c_str(), stalls_, options_.stallMs);
    }
    std::printf("fuzz: slowest message from cipher to handler end %lld ms (%s)\n", static_cast<long long>(slowestMs_),
                slowest_.c_str());
    std::string trend;
    for (const std::string& mb : perRound) trend += (trend.empty() ? "" : " ") + mb;
    std::printf("fuzz: resident memory grew %ld MB after the first round (bound %ld MB); MB after each round: %s\n",
                peakGrowthMb, options_.memoryMb, trend.c_str());
    std::fflush(stdout);
    int code = 0;
    if (peakGrowthMb > options_.memoryMb) {
      std::printf("fuzz: FAILED: memory grew past the bound\n");
      code = 1;
    }
    std::size_t stalls = 0;
    {
      std::lock_guard lock(mutex_);
      stalls = stalls_;
    }
    if (stalls > 0 && options_.failOnStall) {
      std::printf("fuzz: FAILED: messages held the UI past the stall limit\n");
      code = 1;
    }
    finished_ = true;
    return code;
  }

  void feedOne(const char* window) {
    Mutant m = mutator_.next();
    std::string body = codec_.encryptBody(m.json);
    if (m.damageCipher) mutator_.damage(body);
    const std::string described =
        m.type + " in " + window + " [" + m.what + "] (" + std::to_string(m.json.size()) + " bytes)";
    {
      std::lock_guard lock(mutex_);
      current_ = described;
    }
    const auto start = Clock::now();
    feeding_ = true;
    app_->sessionListener().onReceive(body);
    feeding_ = false;
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
    ++fed_;
    if (took > slowestMs_) {
      slowestMs_ = took;
      slowest_ = described;
    }
    // Now and then the connection ends, as a zone that goes away does.
    if (mutator_.pick(400) == 0) {
      CloseInfo info{static_cast<int>(mutator_.pick(2) == 0 ? 10054 : 0), SocketOperation::Receive, 1};
      feeding_ = true;
      app_->sessionListener().onClose(info);
      feeding_ = false;
    }
  }

  // Lets the load timer open the next screen and deferred deletions run.
  void settle() {
    for (int i = 0; i < 10; ++i) {
      onUi([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
      std::this_thread::sleep_for(milliseconds(2));
    }
  }

  void ensureGameScreen() {
    bool open = false;
    onUi([&] { open = app_->windows().isOpen(WindowId::GameScreen); });
    if (open) return;
    onUi([&] { app_->mainWindow().requestScreen(NextScreen::GameScreen); });
    for (int i = 0; i < 200 && !open; ++i) {
      settle();
      onUi([&] { open = app_->windows().isOpen(WindowId::GameScreen); });
    }
  }

  static constexpr int kMessagesPerPhase = 60;

  Options options_;
  QTemporaryDir run_;
  test::ScriptedDialogs dialogs_;
  FixedClock clock_;
  ScriptedRandom random_;
  SilentSounds sounds_;
  WireCodec codec_;
  MessageMutator mutator_;
  test::LoopbackHttpServer web_;
  std::unique_ptr<ClientApp> app_;
  std::atomic<bool> finished_ = false;
  std::size_t fed_ = 0;
  long long slowestMs_ = 0;  // feeder thread
  std::string slowest_;
  std::atomic<bool> feeding_ = false;
  bool inHandler_ = false;  // UI thread only
  long long mark_ = 0;      // UI thread only
  std::mutex mutex_;        // the UI stall record, written by both threads
  std::string current_;
  std::size_t stalls_ = 0;
  long long slowestGapMs_ = 0;
  std::string slowestGap_;
};

int usage() {
  std::fprintf(stderr,
               "client_fuzz --corpus FILE [--seed N] [--seconds S] [--stall-ms MS] [--memory-mb MB] "
               "[--fail-on-stall]\nclient_fuzz --condense RECORDED OUT\n");
  return 2;
}

}  // namespace
}  // namespace qinglan::fuzz

int main(int argc, char** argv) {
  using namespace qinglan::fuzz;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--condense") {
    const std::vector<std::string> corpus = condense(readLines(args[1]), 4);
    std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
    for (const std::string& line : corpus) out << line << '\n';
    std::printf("fuzz: %zu texts kept\n", corpus.size());
    return out ? 0 : 1;
  }
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--corpus" && hasValue) {
      options.corpus = args[++i];
    } else if (args[i] == "--seed" && hasValue) {
      options.seed = std::stoull(args[++i]);
    } else if (args[i] == "--seconds" && hasValue) {
      options.seconds = std::stoi(args[++i]);
    } else if (args[i] == "--stall-ms" && hasValue) {
      options.stallMs = std::stoi(args[++i]);
    } else if (args[i] == "--memory-mb" && hasValue) {
      options.memoryMb = std::stol(args[++i]);
    } else if (args[i] == "--fail-on-stall") {
      options.failOnStall = true;
    } else {
      return usage();
    }
  }
  std::vector<std::string> corpus = readLines(options.corpus);
  if (corpus.empty()) {
    std::fprintf(stderr, "fuzz: no corpus in '%s'\n", options.corpus.c_str());
    return usage();
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Driver driver(options, std::move(corpus));
  return driver.run();
}
