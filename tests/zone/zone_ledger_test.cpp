// The economy ledger: each kept change of stones and items is a row with its
// cause, written with the change; the check sums the rows, compares them
// with the holdings and names every difference; a database from before the
// ledger starts balanced.

#include <gtest/gtest.h>

#include <sstream>

#include "ledger_check.h"
#include "protocol/json_document.h"
#include "zone/connection/zone_options.h"
#include "zone/rules/bag.h"
#include "zone/storage/character_commit.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

struct Row {
  int item = 0;
  long long change = 0;
  std::string cause;
  friend bool operator==(const Row&, const Row&) = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.item << ", " << r.change << ", " << r.cause << "}";
}

std::vector<Row> rowsAfter(Database& db, long long id) {
  std::vector<Row> rows;
  auto s = db.prepare("SELECT item_id, change, cause FROM ledger WHERE id > ?1 ORDER BY id");
  s.bind(1, id);
  while (s.step()) rows.push_back({static_cast<int>(s.integer(0)), s.integer(1), s.text(2)});
  return rows;
}

long long lastRow(Database& db) {
  auto s = db.prepare("SELECT COALESCE(MAX(id), 0) FROM ledger");
  return s.step() ? s.integer(0) : 0;
}

NewAccount account(const std::string& name) {
  return NewAccount{name, name, "pbkdf2-sha256$1$00$00", name, "127.0.0.1", "2024-03-15 10:00:00"};
}

class LedgerStore : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void open() {
    store.reset();
    auto opened = ZoneStore::open(dir.path());
    ASSERT_TRUE(opened) << opened.error();
    store.emplace(opened.take());
  }
  Character created(const std::string& name) {
    EXPECT_EQ(store->createAccount(account(name)), ZoneStore::Created::Yes);
    Character c;
    c.accountId = store->findAccount(name)->id;
    c.name = name;
    c.stones = 1000;
    c.bag[0] = newRecord(*shippedData().item(10001), 5);
    EXPECT_EQ(store->insertCharacter(c, name), ZoneStore::Inserted::Yes);
    return c;
  }
  TempDir dir;
  std::optional<ZoneStore> store;
};

TEST_F(LedgerStore, EachChangeIsWrittenWithItsCauseAndRoundsApart) {
  Character c = created("alice");
  Database& db = store->database();
  EXPECT_EQ(rowsAfter(db, 0), (std::vector<Row>{{0, 1000, "creation"}, {10001, 5, "creation"}}));

  // A cultivation round's stones, not yet written, then a purchase: the
  // purchase's rows say only what it did.
  long long mark = lastRow(db);
  c.stones += 7;
  CharacterCommit purchase(*store, cause::kPurchase);
  purchase.track(c);
  c.stones -= 40;
  c.bag[1] = newRecord(*shippedData().item(10002), 1);
  c.bag[0].count -= 1;
  ASSERT_TRUE(purchase.commit());
  EXPECT_EQ(rowsAfter(db, mark),
            (std::vector<Row>{{0, 7, "round"}, {0, -40, "purchase"}, {10001, -1, "purchase"}, {10002, 1, "purchase"}}));

  // Moving an item between bag and body changes no holding: no row.
  mark = lastRow(db);
  CharacterCommit wear(*store, cause::kEquipment);
  wear.track(c);
  std::swap(c.bag[1], c.equipment[0]);
  ASSERT_TRUE(wear.commit());
  EXPECT_TRUE(rowsAfter(db, mark).empty());

  // Rows only, as the rounds write them.
  mark = lastRow(db);
  c.stones += 3;
  ASSERT_TRUE(store->saveProgress({&c}));
  EXPECT_EQ(rowsAfter(db, mark), (std::vector<Row>{{0, 3, "round"}}));
  EXPECT_TRUE(ledgerBalances(dir.path()));
}

TEST_F(LedgerStore, TheCheckNamesEveryDifference) {
  Character c = created("alice");
  created("bob");
  EXPECT_TRUE(ledgerBalances(dir.path()));
  // Holdings changed without a row, as a write that bypassed the ledger would.
  ASSERT_TRUE(store->database().exec("UPDATE characters SET stones = stones + 500 WHERE name = 'alice'"));
  ASSERT_TRUE(
      store->database().exec("DELETE FROM items WHERE item_id = 10001 AND character_id = "
                             "(SELECT id FROM characters WHERE name = 'bob')"));
  auto differences = ledgerDifferences(dir.path());
  ASSERT_TRUE(differences) << differences.error();
  ASSERT_EQ(differences->size(), 2u);
  EXPECT_EQ(describe((*differences)[0]),
            "character " + std::to_string(c.id) + " (alice): stones ledger 1000, held 1500");
  EXPECT_EQ((*differences)[1].name, "bob");
  EXPECT_EQ((*differences)[1].itemId, 10001);
  EXPECT_EQ((*differences)[1].ledger, 5);
  EXPECT_EQ((*differences)[1].held, 0);

  // The zone's option says the same and ends with 1; 0 once it balances.
  std::ostringstream out, err;
  EXPECT_EQ(runLedgerCheck(dir.path(), out, err), 1);
  EXPECT_NE(out.str().find("alice): stones ledger 1000, held 1500"), std::string::npos) << out.str();
  // Then where the economy stands: everyone's stones, and the ledger's by cause.
  EXPECT_NE(out.str().find("2 characters hold 2500 stones; "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("stones by cause: creation +2000\n"), std::string::npos) << out.str();
  auto options = parseZoneOptions({"--check-ledger", "--data", dir.path().string()});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->checkLedger);
  EXPECT_EQ(runLedgerCheck(dir.path() / "elsewhere", out, err), 2) << "no database there";
}

TEST_F(LedgerStore, ADatabaseFromBeforeTheLedgerStartsBalanced) {
  created("alice");
  ASSERT_TRUE(store->database().exec("DROP TABLE ledger"));
  open();
  EXPECT_TRUE(ledgerBalances(dir.path()));
  EXPECT_EQ(rowsAfter(store->database(), 0), (std::vector<Row>{{0, 1000, "carried"}, {10001, 5, "carried"}}));
  open();  // only once
  EXPECT_EQ(rowsAfter(store->database(), 0).size(), 2u);
}

TEST_F(LedgerStore, WithoutATransactionNothingIsWritten) {
  Character c = created("alice");
  WriteFaults faults{WriteFault::Begin};
  store->setFaults(&faults);
  Character changed = c;
  changed.stones = 1;
  EXPECT_FALSE(store->saveCharacter(changed));
  EXPECT_FALSE(store->saveProgress({&changed}));
  faults = WriteFault::None;
  EXPECT_EQ(store->loadCharacter(c.accountId)->stones, 1000);
  EXPECT_TRUE(ledgerBalances(dir.path()));
}

TEST(LedgerOnTheZone, PlayBalancesTheLedger) {
  ZoneHarness zone;
  auto alice = zone.player("alice", "青云子", 1);
  alice->send("物品_使用出售", {"打开", "1", "1"});
  ASSERT_TRUE(alice->waitFor(K::Misc));
  alice->send("物品_购买", {"10001", "3"});
  ASSERT_TRUE(alice->waitFor(K::Purchase));
  for (int round = 0; round < 8; ++round) zone.zone().tickNow();
  const std::filesystem::path dataDir = zone.zone().dataDir();
  EXPECT_TRUE(ledgerBalances(dataDir));
  alice->close();
  zone.stop();
  EXPECT_TRUE(ledgerBalances(dataDir));
}

}  // namespace
}  // namespace qinglan::test
