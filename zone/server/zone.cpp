#include "zone/server/zone.h"

#include <time.h>

#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "zone/content/game_data_loader.h"
#include "zone/game/operator_commands.h"
#include "zone/server/operator_socket.h"
#include "zone/storage/database_backup.h"
#include "zone/storage/ledger.h"
#include "zone/storage/zone_store.h"
#include "zone/web/client_digest.h"
#include "zone/web/web_server.h"

namespace qinglan::zone {
namespace {

// CPU time of the calling thread, to the nanosecond (the scheduler's own
// count, not the tick-based one getrusage reports).
std::chrono::nanoseconds threadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

// Declared in the order they are built; destroyed in reverse.
struct Zone::Parts {
  ZoneSetup setup;
  std::optional<DataFolderLock> dataLock;  // released last
  std::unique_ptr<Clock> ownClock;
  std::unique_ptr<Random> ownRandom;
  std::unique_ptr<ZoneLog> log;
  GameData data;  // the game's; the web side serves its own copy
  std::optional<WebContentSlot> webContent;
  std::optional<ZoneStore> store;
  std::optional<RankingReader> ranking;
  std::mutex rankingMutex;
  OnlineRegistry online;
  ChatLog chat;
  std::unique_ptr<ClientDigest> client;
  std::unique_ptr<WireCodec> codec;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  asio::thread_pool workers{kHashingThreads};
  std::unique_ptr<ZoneGame> game;
  std::unique_ptr<GameServer> server;
  std::unique_ptr<asio::steady_timer> tickTimer;
  std::unique_ptr<asio::steady_timer> backupTimer;
  std::unique_ptr<WebServer> web;
  std::unique_ptr<OperatorSocket> operatorSocket;
  std::thread ioThread;
  int gamePort = 0;
  int httpPort = 0;
  bool stopped = false;

  const Clock& clock() const { return setup.clock != nullptr ? *setup.clock : *ownClock; }
  Random& random() { return setup.random != nullptr ? *setup.random : *ownRandom; }

  TickStats runTick() {
    auto before = threadCpuTime();
    TickReport report;
    server->deliver(game->tick(&report));
    return TickStats{report.players, report.battles, threadCpuTime() - before};
  }

  // A rotating backup now and every day after, on a worker: the game
  // thread never waits for the copy.
  void scheduleBackup(std::chrono::hours after) {
    backupTimer->expires_after(after);
    backupTimer->async_wait([this](std::error_code ec) {
      if (ec) return;
      asio::post(workers, [this] {
        const ZoneOptions& o = setup.options;
        auto made = rotatingBackup(o.dataDir, o.backupDir, o.backupKeep, clock().now());
        log->line(made ? "backup " + made->string() : "error: backup: " + made.error());
      });
      scheduleBackup(std::chrono::hours(24));
    });
  }

  // Reads the content folder again through the loader and all its checks;
  // on any refusal the zone keeps what it has. On the io thread, so the
  // swap falls between rounds and requests; the web side's requests in
  // flight finish with the content they began with.
  std::string reloadContent() {
    const std::filesystem::path& dir = setup.options.contentDir;
    auto loaded = loadGameData(dir);
    auto pages = loaded ? loadWebPages(dir) : Result<WebPages>::failure({});
    if (!loaded || !pages) {
      const std::string why = !loaded ? loaded.error() : pages.error();
      log->line("content reload refused: " + why);
      return "reload refused, the zone keeps its content: " + why + "\n";
    }
    data = loaded.take();
    game->contentReloaded();
    webContent->set(makeWebContent(data, pages.take()));
    log->line("content reloaded from " + dir.string());
    return "reloaded " + dir.string() + ": " + std::to_string(data.items.size()) + " items, " +
           std::to_string(data.shop.size()) + " in the shop, " + std::to_string(data.world.places.size()) + " places\n";
  }

  // On the io thread, like every request.
  std::string operatorCommand(const std::vector<std::string>& words) {
    const DateTime now = clock().now();
    logOperatorAction(setup.options.dataDir, words, now);
    std::string line;
    for (const std::string& word : words) line += " " + word;
    log->line("operator:" + line);
    if (!words.empty() && words[0] == "reload") return reloadContent();
    if (!words.empty() && words[0] == "ledger") {
      std::ostringstream out;
      std::ostringstream err;
      runLedgerCheck(setup.options.dataDir, out, err);
      return out.str() + err.str();
    }
    Reply reply;
    std::string answer = game->operatorCommand(words, reply);
    server->deliver(std::move(reply));
    return answer;
  }

  void scheduleTick() {
    tickTimer->expires_after(std::chrono::seconds(setup.options.tickSeconds));
    tickTimer->async_wait([this](std::error_code ec) {
      if (ec) return;
      runTick();
      scheduleTick();
    });
  }
};

Result<std::unique_ptr<Zone>> Zone::start(ZoneSetup setup) {
  using R = Result<std::unique_ptr<Zone>>;
  auto p = std::make_unique<Parts>();
  p->setup = std::move(setup);
  ZoneOptions& options = p->setup.options;
  options.dataDir = dataDirOf(options);
  auto lock = DataFolderLock::take(options.dataDir);
  if (!lock) return R::failure(lock.error());
  p->dataLock.emplace(lock.take());
  if (options.contentDir.empty()) options.contentDir = defaultContentDir(programDirectory());
  p->ownClock = std::make_unique<SystemClock>();
  p->ownRandom = std::make_unique<SystemRandom>();
  p->log = std::make_unique<ZoneLog>(p->setup.log != nullptr ? *p->setup.log : std::cerr,
                                     RepeatLimit{p->setup.limits.logInterval, p->setup.limits.logBurst});

  auto data = loadGameData(options.contentDir);
  if (!data) return R::failure(data.error());
  p->data = data.take();
  auto pages = loadWebPages(options.contentDir);
  if (!pages) return R::failure(pages.error());
  p->webContent.emplace(makeWebContent(p->data, pages.take()));
  auto store = ZoneStore::open(options.dataDir);
  if (!store) return R::failure(store.error());
  p->store.emplace(store.take());
  p->store->setAccountsPerMachine(p->setup.limits.accountsPerMachine);
  p->store->setRegistrationsPerAddressPerDay(p->setup.limits.registrationsPerAddressPerDay);
  p->store->setFaults(p->setup.faults);
  auto ranking = RankingReader::open(options.dataDir);
  if (!ranking) return R::failure(ranking.error());
  p->ranking.emplace(ranking.take());

  p->client = std::make_unique<ClientDigest>(clientProgram(options.clientPath, programDirectory()));
  p->codec = std::make_unique<WireCodec>(p->clock(), options.datePicture);
  p->setup.limits.kdfIterations =
      p->setup.limits.kdfIterations > 0 ? p->setup.limits.kdfIterations : kDefaultKdfIterations;
  ZoneGameSettings settings{options.tickSeconds, options.chatSalt, p->setup.limits.kdfIterations};
  p->game = std::make_unique<ZoneGame>(p->data, *p->store, p->online, p->clock(), p->random(), *p->log, settings);
  p->server = std::make_unique<GameServer>(p->io, p->workers, *p->game, *p->codec, *p->log, p->setup.limits);
  p->server->setMessageTap(p->setup.messageTap);
  auto gamePort = p->server->listen(options.game);
  if (!gamePort) return R::failure(gamePort.error());
  p->gamePort = *gamePort;

  WebContext context{*p->webContent,
                     p->online,
                     p->chat,
                     *p->ranking,
                     p->rankingMutex,
                     *p->client,
                     Endpoint{options.game.host, p->gamePort},
                     options.chatSalt,
                     p->clock(),
                     *p->log};
  p->web = std::make_unique<WebServer>(context, p->setup.limits);
  auto httpPort = p->web->listen(options.http);
  if (!httpPort) return R::failure(httpPort.error());
  p->httpPort = *httpPort;

  auto control =
      OperatorSocket::open(p->io, options.dataDir, *p->log, [parts = p.get()](const std::vector<std::string>& words) {
        return parts->operatorCommand(words);
      });
  if (control) {
    p->operatorSocket = control.take();
  } else {
    p->log->line("error: no operator socket: " + control.error());
  }

  p->tickTimer = std::make_unique<asio::steady_timer>(p->io);
  if (p->setup.autoTick) p->scheduleTick();
  p->backupTimer = std::make_unique<asio::steady_timer>(p->io);
  if (!options.backupDir.empty()) p->scheduleBackup(std::chrono::hours(0));
  p->ioThread = std::thread([parts = p.get()] { parts->io.run(); });
  p->log->line("started: game " + options.game.host + ":" + std::to_string(p->gamePort) + ", web http://" +
               options.http.host + ":" + std::to_string(p->httpPort) + ", data " + options.dataDir.string() +
               ", content " + options.contentDir.string() + ", tick " + std::to_string(options.tickSeconds) + " s");
  return std::unique_ptr<Zone>(new Zone(std::move(p)));
}

Zone::Zone(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Zone::~Zone() { stop(); }

int Zone::gamePort() const { return parts_->gamePort; }
int Zone::httpPort() const { return parts_->httpPort; }
const std::filesystem::path& Zone::dataDir() const { return parts_->setup.options.dataDir; }

TickStats Zone::tickNow() {
  if (parts_->stopped) return {};
  std::promise<TickStats> done;
  auto result = done.get_future();
  asio::post(parts_->io, [this, &done] { done.set_value(parts_->runTick()); });
  return result.get();
}

std::vector<Character> Zone::onlineCharacters() {
  if (parts_->stopped) return {};
  std::promise<std::vector<Character>> done;
  auto result = done.get_future();
  asio::post(parts_->io, [this, &done] { done.set_value(parts_->game->onlineCharacters()); });
  return result.get();
}

std::uint64_t Zone::requestsRead() {
  if (parts_->stopped) return 0;
  std::promise<std::uint64_t> done;
  auto result = done.get_future();
  asio::post(parts_->io, [this, &done] { done.set_value(parts_->game->requestsRead()); });
  return result.get();
}

void Zone::stop() {
  Parts& p = *parts_;
  if (p.stopped) return;
  p.stopped = true;
  p.web->stop();
  asio::post(p.io, [&p] {
    p.tickTimer->cancel();
    p.backupTimer->cancel();
    if (p.operatorSocket) p.operatorSocket->close();
    p.server->close();
    p.game->saveAll();
    p.work.reset();
  });
  p.ioThread.join();
  p.workers.join();
  p.dataLock.reset();  // everything is saved: another zone or a restore may go on
  p.log->line("stopped");
}

}  // namespace qinglan::zone
