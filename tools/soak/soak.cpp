#include "soak/soak.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "soak/soak_checks.h"
#include "soak/soak_player.h"
#include "soak/zone_process.h"
#include "zone/content/game_data_loader.h"

namespace qinglan::soak {
namespace {

using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A zone restarting on a machine busy with the rest of the test suite can
// take long to answer its first client; past this it has failed.
constexpr std::chrono::seconds kStartWait{150};
constexpr int kRelogPercentTenths = 5;  // of actions: a player signs out and in again
constexpr int kWebPercent = 2;          // of actions: a fetch from the web side
// What the client and its pages fetch.
const std::vector<std::string> kWebPaths{"/index/api/qu",
                                         "/index/api/gg",
                                         "/yz.php?type=%E5%95%86%E5%BA%97%E6%95%B0%E6%8D%AE",
                                         "/yz.php?type=%E7%B3%BB%E7%BB%9F%E6%95%B0%E6%8D%AE",
                                         "/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE.json",
                                         "/index/api/paihang",
                                         "/index/api/huodong",
                                         "/",
                                         "/static/qinglan.css"};

int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

std::string megabytes(long kb) {
  if (kb < 0) return "?";
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << static_cast<double>(kb) / 1024.0 << " MB";
  return out.str();
}

double secondsBetween(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The last lines of the zone's log, for a fault's report.
std::string logTail(const fs::path& log, std::size_t lines) {
  std::ifstream in(log);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    if (last.size() > lines) last.pop_front();
  }
  std::string out;
  for (const std::string& line : last) out += "\n    " + line;
  return out;
}

class Soak {
 public:
  Soak(const SoakOptions& options, const zone::GameData& data) : o_(options), world_{data, {}}, rng_(options.seed) {
    dataDir_ = o_.workDir / "data";
    backupDir_ = o_.workDir / "backups";
    rotatingDir_ = o_.workDir / "rotating";
    zoneLog_ = o_.workDir / "zone.log";
    commandLog_ = o_.workDir / "commands.log";
    rate_ = o_.actionsPerSecond > 0 ? o_.actionsPerSecond : std::max(1.0, o_.players / 2.0);
    for (int n = 0; n < o_.players; ++n) {
      players_.push_back(std::make_unique<SoakPlayer>(n, clock_));
      world_.names.push_back(players_.back()->name());
    }
    report_.seed = o_.seed;
    report_.players = o_.players;
  }

  SoakReport run() {
    std::error_code ec;
    fs::create_directories(backupDir_, ec);
    gamePort_ = o_.gamePort > 0 ? o_.gamePort : freePort();
    httpPort_ = o_.httpPort > 0 ? o_.httpPort : freePort();
    began_ = Steady::now();
    const auto end = began_ + o_.duration;
    say("soak: seed " + std::to_string(o_.seed) + ", " + std::to_string(o_.players) + " players, " +
        std::to_string(o_.duration.count()) + " s, tick " + std::to_string(o_.tickSeconds) + " s, " +
        std::to_string(static_cast<long long>(rate_)) + " actions/s, game port " + std::to_string(gamePort_) +
        ", folder " + o_.workDir.string());
    if (!startZone()) return finish();
    enterAll();
    report_.rssStartKb = sampleMemory().rssKb;
    say("soak: everyone signed in, zone rss " + megabytes(report_.rssStartKb));
    auto nextKill = after(o_.killEvery);
    auto nextBackup = after(o_.backupEvery);
    auto nextProgress = Steady::now() + o_.progressEvery;
    auto last = Steady::now();
    double owed = 0;
    while (Steady::now() < end && report_.ok()) {
      if (auto status = zone_.exited()) {
        fault("the zone ended by itself (" + describeStatus(*status) + "); its log ends:" + logTail(zoneLog_, 15));
        break;
      }
      const auto now = Steady::now();
      owed = std::min(owed + rate_ * secondsBetween(last, now), rate_);  // a stall does not pile up a burst
      last = now;
      for (; owed >= 1; owed -= 1) playOnce();
      drain();
      if (Steady::now() >= nextBackup) {
        takeBackup();
        operate();
        nextBackup = after(o_.backupEvery);
      }
      if (Steady::now() >= nextKill && Steady::now() < end) {
        killAndRestart();
        nextKill = after(o_.killEvery);
      }
      if (Steady::now() >= nextProgress) {
        progress();
        nextProgress = Steady::now() + o_.progressEvery;
      }
    }
    if (zone_.running()) {
      report_.rssEndKb = sampleMemory().rssKb;
      for (auto& p : players_) p->leave();
      const auto status = zone_.stop(std::chrono::seconds(30));
      if (!status || *status != 0)
        fault("the zone did not stop cleanly on SIGTERM (" + (status ? describeStatus(*status) : "killed") + ")");
      else
        checkFolder("at the end");
      verifyBackups();
    }
    return finish();
  }

 private:
  void say(const std::string& line) {
    if (o_.print) o_.print(line);
  }
  void fault(std::string text) {
    say("FAULT: " + text);
    report_.faults.push_back(std::move(text));
  }
  double elapsed() const { return secondsBetween(began_, Steady::now()); }
  std::string at() const { return std::to_string(static_cast<long long>(elapsed())) + " s"; }

  // A seeded moment around `mean` from now (half to one and a half of it).
  Steady::time_point after(std::chrono::seconds mean) {
    if (mean.count() <= 0) return Steady::time_point::max();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(mean).count();
    return Steady::now() +
           std::chrono::milliseconds(ms / 2 + static_cast<long long>(rng_() % static_cast<std::uint64_t>(ms + 1)));
  }

  std::vector<std::string> zoneArgs() const {
    return {"--data", dataDir_.string(), "--content", o_.contentDir.string(), "--game",
            "127.0.0.1:" + std::to_string(gamePort_), "--http", "127.0.0.1:" + std::to_string(httpPort_), "--tick",
            std::to_string(o_.tickSeconds), "--client", (o_.workDir / "no-client-here").string(), "--backup-dir",
            rotatingDir_.string(), "--backup-keep", "3",
            // Registrations and sign-ins of hundreds of players after every
            // restart; the hashing is not what the soak measures.
            "--limit", "password-iterations=1000"};
  }

  // Starts the zone and waits until it greets a client.
  bool startZone() {
    const auto begin = Steady::now();
    if (!zone_.start(o_.zoneProgram, zoneArgs(), zoneLog_)) {
      fault("cannot start " + o_.zoneProgram.string());
      return false;
    }
    ++report_.starts;
    while (Steady::now() - begin < kStartWait) {
      if (auto status = zone_.exited()) {
        fault("the zone did not start (" + describeStatus(*status) + "); its log ends:" + logTail(zoneLog_, 15));
        return false;
      }
      test::ZoneClient probe(clock_);
      if (probe.connect(gamePort_) && probe.waitFor(MessageKind::Connect, std::chrono::milliseconds(1000))) {
        report_.longestRestartSeconds = std::max(report_.longestRestartSeconds, secondsBetween(begin, Steady::now()));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fault("the zone did not greet a client within " + std::to_string(kStartWait.count()) + " s");
    return false;
  }

  void enterAll() {
    for (auto& p : players_) enter(*p);
  }
  void enter(SoakPlayer& p) {
    std::string lost = p.enter(gamePort_, tally_);
    if (!lost.empty()) fault(lost);
  }

  void playOnce() {
    SoakPlayer& p = *players_[rng_() % players_.size()];
    if (!p.online()) {
      enter(p);
      return;
    }
    if (static_cast<int>(rng_() % 100) < kWebPercent) {
      fetchWeb();
      return;
    }
    if (static_cast<int>(rng_() % 1000) < kRelogPercentTenths) {
      p.leave();
      enter(p);
      return;
    }
    p.act(rng_, world_, tally_);
  }

  // Reads whatever the zone sent, waiting a little when nothing came.
  void drain() {
    std::vector<pollfd> fds;
    std::vector<SoakPlayer*> owners;
    for (auto& p : players_) {
      if (p->fd() < 0) continue;
      fds.push_back({p->fd(), POLLIN, 0});
      owners.push_back(p.get());
    }
    if (::poll(fds.data(), fds.size(), 5) <= 0) return;
    for (std::size_t n = 0; n < fds.size(); ++n)
      if (fds[n].revents != 0) owners[n]->react(rng_, tally_);
  }

  Memory sampleMemory() {
    Memory m = memoryOf(zone_.pid());
    report_.rssMaxKb = std::max(report_.rssMaxKb, m.rssKb);
    return m;
  }

  void takeBackup() {
    const fs::path file = backupDir_ / ("backup-" + std::to_string(++backupNumber_) + ".sqlite3");
    const int status = runToEnd(o_.zoneProgram, {"backup", file.string(), "--data", dataDir_.string()}, commandLog_);
    if (status != 0) {
      fault("qinglan-zone backup failed while the zone ran (exit " + std::to_string(status) + ", see " +
            commandLog_.string() + ")");
      return;
    }
    ++report_.backupsTaken;
    pending_.push_back(file);
  }

  void fetchWeb() {
    const std::string& path = kWebPaths[rng_() % kWebPaths.size()];
    httplib::Client http("127.0.0.1", httpPort_);
    http.set_connection_timeout(5);
    http.set_read_timeout(5);
    auto res = http.Get(path);
    ++report_.webRequests;
    if (!res || res->status != 200)
      fault("the web side did not serve " + path + " (" +
            (res ? "status " + std::to_string(res->status) : httplib::to_string(res.error())) + ")");
  }

  // The host's commands through the running zone's socket, as a host types them.
  void operate() {
    const fs::path answer = o_.workDir / "op-answer.txt";
    const std::vector<std::pair<std::string, std::string>> commands{{"ledger", "the ledger balances"},
                                                                    {"reload", "reloaded "}};
    for (const auto& [command, expected] : commands) {
      const Finished done = runForOutput(o_.zoneProgram, {"op", command, "--data", dataDir_.string()}, answer);
      ++report_.operatorCommands;
      if (done.status != 0 || done.output.find(expected) == std::string::npos)
        fault("qinglan-zone op " + command + " on the running zone (exit " + std::to_string(done.status) +
              ") answered: " + done.output);
    }
  }

  // Restores every backup not yet checked: the soak's own and the zone's
  // rotating ones.
  void verifyBackups() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(rotatingDir_, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("zone-") && name.ends_with(".sqlite3") && rotatingSeen_.insert(name).second) {
        ++report_.backupsTaken;
        pending_.push_back(entry.path());
      }
    }
    for (const fs::path& file : pending_) {
      auto faults = checkBackupRestores(o_.zoneProgram, file, o_.workDir / "scratch", commandLog_);
      for (std::string& f : faults) fault(f);
      if (faults.empty()) ++report_.backupsRestored;
      // Checked copies of the soak's own go; the zone rotates its own.
      if (faults.empty() && file.parent_path() == backupDir_)
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    }
    pending_.clear();
  }

  void checkFolder(const std::string& when) {
    ++report_.checks;
    for (const std::string& f : checkDataFolder(dataDir_)) fault(when + ": " + f);
  }

  void killAndRestart() {
    const Memory before = sampleMemory();
    const double up = secondsBetween(lifeBegan_, Steady::now());
    zone_.kill();
    ++report_.kills;
    for (auto& p : players_) p->leave();
    checkFolder("after kill " + std::to_string(report_.kills));
    verifyBackups();
    say("soak: " + at() + ": kill " + std::to_string(report_.kills) + " after " +
        std::to_string(static_cast<long long>(up)) + " s up (rss " + megabytes(before.rssKb) + ", peak " +
        megabytes(before.peakKb) + "); database, ledger and " + std::to_string(report_.backupsRestored) +
        " backups checked so far");
    if (!report_.ok() || !startZone()) return;
    lifeBegan_ = Steady::now();
    enterAll();
  }

  void progress() {
    const Memory m = sampleMemory();
    int online = 0;
    for (auto& p : players_) online += p->online() ? 1 : 0;
    say("soak: " + at() + ": zone rss " + megabytes(m.rssKb) + " (peak " + megabytes(m.peakKb) + "), " +
        std::to_string(online) + "/" + std::to_string(o_.players) + " online, " + std::to_string(tally_.actions) +
        " actions, " + std::to_string(report_.kills) + " kills, " + std::to_string(report_.backupsTaken) +
        " backups taken, " + std::to_string(report_.backupsRestored) + " restored");
  }

  SoakReport finish() {
    report_.seconds = static_cast<long long>(elapsed());
    report_.actions = tally_.actions;
    report_.answers = tally_.answers;
    report_.signIns = tally_.signIns;
    report_.tradesSettled = tally_.tradesSettled;
    return std::move(report_);
  }

  const SoakOptions& o_;
  SystemClock clock_;
  PlayWorld world_;
  Rng rng_;
  double rate_ = 1;
  fs::path dataDir_, backupDir_, rotatingDir_, zoneLog_, commandLog_;
  int gamePort_ = 0;
  int httpPort_ = 0;
  ZoneProcess zone_;
  std::vector<std::unique_ptr<SoakPlayer>> players_;
  PlayTally tally_;
  SoakReport report_;
  int backupNumber_ = 0;
  std::vector<fs::path> pending_;
  std::set<std::string> rotatingSeen_;
  Steady::time_point began_ = Steady::now();
  Steady::time_point lifeBegan_ = Steady::now();
};

}  // namespace

std::vector<std::string> SoakReport::summary() const {
  auto mb = [](long kb) { return megabytes(kb); };
  std::vector<std::string> lines{
      "seed " + std::to_string(seed) + ", " + std::to_string(seconds) + " s",
      "players " + std::to_string(players) + ", sign-ins " + std::to_string(signIns),
      "actions " + std::to_string(actions) + ", messages back " + std::to_string(answers) + ", trades settled " +
          std::to_string(tradesSettled / 2) + " (each side is told)",
      "kills " + std::to_string(kills) + ", starts " + std::to_string(starts) + ", longest start " +
          std::to_string(static_cast<int>(longestRestartSeconds * 1000)) + " ms",
      "data folder checks " + std::to_string(checks) + " (integrity, schema, ledger)",
      "operator commands on the running zone " + std::to_string(operatorCommands) +
          " (ledger balanced, content reloaded), web requests " + std::to_string(webRequests),
      "backups taken " + std::to_string(backupsTaken) + ", restored and checked " + std::to_string(backupsRestored),
      "zone rss at start " + mb(rssStartKb) + ", at end " + mb(rssEndKb) + ", highest seen " + mb(rssMaxKb),
      faults.empty() ? std::string("faults: none") : "faults: " + std::to_string(faults.size())};
  for (const std::string& f : faults) lines.push_back("  " + f);
  return lines;
}

SoakReport runSoak(const SoakOptions& options) {
  auto data = zone::loadGameData(options.contentDir);
  if (!data) {
    SoakReport report;
    report.seed = options.seed;
    report.faults.push_back("the content does not load: " + data.error());
    return report;
  }
  const zone::GameData content = data.take();
  return Soak(options, content).run();
}

}  // namespace qinglan::soak
