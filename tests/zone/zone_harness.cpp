#include "zone_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "zone/content/game_data_loader.h"

namespace qinglan::test {

std::filesystem::path zoneContentDir() { return QINGLAN_ZONE_CONTENT_DIR; }

const zone::GameData& shippedData() {
  static const zone::GameData data = [] {
    auto loaded = zone::loadGameData(zoneContentDir());
    if (!loaded) ADD_FAILURE() << loaded.error();
    return loaded ? loaded.take() : zone::GameData{};
  }();
  return data;
}

ZoneHarness::ZoneHarness(bool startNow) {
  limits.kdfIterations = 1000;
  limits.registrationsPerAddressPerDay = 1000;  // every test player comes from 127.0.0.1
  options.http = {"127.0.0.1", 0};
  options.game = {"127.0.0.1", 0};
  options.dataDir = data_.path() / "data";
  options.contentDir = zoneContentDir();
  options.clientPath = data_.path() / "no-client-here";
  if (startNow) start();
}

ZoneHarness::~ZoneHarness() { stop(); }

void ZoneHarness::start() {
  zone::ZoneSetup setup;
  setup.options = options;
  setup.clock = &clock;
  setup.random = &random;
  setup.log = &log_;
  setup.autoTick = false;
  setup.limits = limits;
  // QINGLAN_RECORD_MESSAGES=FILE appends every message the zone sends, one
  // JSON text a line: scripts/record-fuzz-corpus gathers the corpus so.
  if (const char* file = std::getenv("QINGLAN_RECORD_MESSAGES"); file && *file) {
    auto out = std::make_shared<std::ofstream>(file, std::ios::app | std::ios::binary);
    setup.messageTap = [out](std::string_view json) {
      if (json.find('\n') == std::string_view::npos) *out << json << '\n' << std::flush;
    };
  }
  setup.faults = &faults;
  auto started = zone::Zone::start(std::move(setup));
  ASSERT_TRUE(started) << started.error();
  zone_ = started.take();
}

void ZoneHarness::stop() {
  if (zone_) zone_->stop();
  zone_.reset();
}

std::unique_ptr<ZoneClient> ZoneHarness::connect() {
  auto client = std::make_unique<ZoneClient>(clock);
  EXPECT_TRUE(client->connect(gamePort()));
  EXPECT_TRUE(client->waitFor(MessageKind::Connect));
  return client;
}

std::unique_ptr<ZoneClient> ZoneHarness::player(const std::string& account, const std::string& name, int machine) {
  auto client = connect();
  EXPECT_EQ(client->registerAccount(account, "pw-" + account, testMachineCode(machine)),
            "注册成功，请牢记您的账号和密码。");
  EXPECT_EQ(client->signIn(account, "pw-" + account, testMachineCode(machine)), "暂无角色");
  client->send("新建角色", {"男", name});
  auto created = client->waitFor(MessageKind::CreateCharacter);
  EXPECT_TRUE(created && created->data == "角色创建成功") << (created ? created->data : "no answer");
  return client;
}

std::unique_ptr<ZoneClient> ZoneHarness::starter(const std::string& account, const std::string& name, int machine) {
  auto client = player(account, name, machine);
  client->send("物品_使用出售", {"打开", "1", "1"});
  EXPECT_TRUE(client->waitFor(MessageKind::Misc));
  client->forget();
  return client;
}

JsonDocument messageDoc(const std::optional<ZoneMessage>& m) {
  JsonDocument doc;
  if (m) doc.parse(m->data);
  return doc;
}

}  // namespace qinglan::test
