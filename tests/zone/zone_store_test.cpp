// Accounts and characters in SQLite: uniqueness, a full round trip of a
// character, progress rows, and values that look like SQL staying values.

#include <gtest/gtest.h>

#include "zone/rules/bag.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;

NewAccount account(const std::string& name, const std::string& machine) {
  return NewAccount{name, name, "pbkdf2-sha256$1$00$00", machine, "127.0.0.1", "2024-03-15 10:00:00"};
}

class ZoneStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = ZoneStore::open(dir.path() / "nested" / "data");
    ASSERT_TRUE(opened) << opened.error();
    store.emplace(opened.take());
  }
  TempDir dir;
  std::optional<ZoneStore> store;
};

TEST_F(ZoneStoreTest, OneAccountPerNameAndPerMachine) {
  EXPECT_EQ(store->createAccount(account("alice", "m1")), ZoneStore::Created::Yes);
  EXPECT_EQ(store->createAccount(account("alice", "m2")), ZoneStore::Created::AccountTaken);
  EXPECT_EQ(store->createAccount(account("bob", "m1")), ZoneStore::Created::MachineTaken);
  EXPECT_TRUE(store->machineCodeRegistered("m1"));
  EXPECT_FALSE(store->machineCodeRegistered("m2"));
  auto row = store->findAccount("alice");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->account, "alice");
  EXPECT_FALSE(store->findAccount("bob"));

  // A zone that lets one computer try several players.
  store->setAccountsPerMachine(2);
  EXPECT_FALSE(store->machineCodeRegistered("m1"));
  EXPECT_EQ(store->createAccount(account("bob", "m1")), ZoneStore::Created::Yes);
  EXPECT_EQ(store->createAccount(account("carol", "m1")), ZoneStore::Created::MachineTaken);
}

TEST_F(ZoneStoreTest, ValuesThatLookLikeSqlStayValues) {
  std::string sly = "x' OR '1'='1";
  EXPECT_EQ(store->createAccount(account(sly, "m'; DROP TABLE accounts; --")), ZoneStore::Created::Yes);
  EXPECT_TRUE(store->findAccount(sly));
  EXPECT_FALSE(store->findAccount("x"));
  EXPECT_EQ(store->createAccount(account("carol", "m3")), ZoneStore::Created::Yes);
  EXPECT_TRUE(store->findAccount("carol"));
}

TEST_F(ZoneStoreTest, CharacterRoundTripWithBagEquipmentAndSkills) {
  ASSERT_EQ(store->createAccount(account("alice", "m1")), ZoneStore::Created::Yes);
  const GameData& data = shippedData();
  Character c;
  c.accountId = store->findAccount("alice")->id;
  c.name = "青云子";
  c.gender = "女";
  c.race = 2;
  c.talent = "天灵根";
  ASSERT_EQ(store->insertCharacter(c, "青云子"), ZoneStore::Inserted::Yes);
  EXPECT_NE(c.id, 0);
  EXPECT_TRUE(store->nameTaken("青云子"));

  c.level = 4;
  c.cultivation = 1234;
  c.stones = 9876543210LL;
  c.onlineSeconds = 600;
  c.bag[0] = newRecord(*data.item(10001), 12);
  c.bag[79] = newRecord(*data.item(20003), 1);
  c.bag[79].level = 3;
  c.equipment[2] = newRecord(*data.item(20025), 1);
  c.skills[1] = ItemRecord{1004, 0, 7, 0, 0};  // 熟练 7
  ASSERT_TRUE(store->saveCharacter(c));

  auto loaded = store->loadCharacter(c.accountId);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "青云子");
  EXPECT_EQ(loaded->race, 2);
  EXPECT_EQ(loaded->stones, 9876543210LL);
  EXPECT_EQ(loaded->bag, c.bag);
  EXPECT_EQ(loaded->equipment, c.equipment);
  EXPECT_EQ(loaded->skills, c.skills);

  // Progress rows leave the items alone.
  c.bag[0] = ItemRecord{};
  c.stones = 5;
  ASSERT_TRUE(store->saveProgress({&c}));
  loaded = store->loadCharacter(c.accountId);
  EXPECT_EQ(loaded->stones, 5);
  EXPECT_EQ(loaded->bag[0].count, 12);
}

TEST_F(ZoneStoreTest, NamesAreUnique) {
  ASSERT_EQ(store->createAccount(account("a1", "m1")), ZoneStore::Created::Yes);
  ASSERT_EQ(store->createAccount(account("a2", "m2")), ZoneStore::Created::Yes);
  Character first;
  first.accountId = store->findAccount("a1")->id;
  first.name = "Lin";
  ASSERT_EQ(store->insertCharacter(first, "lin"), ZoneStore::Inserted::Yes);
  Character second;
  second.accountId = store->findAccount("a2")->id;
  second.name = "LIN";
  EXPECT_EQ(store->insertCharacter(second, "lin"), ZoneStore::Inserted::NameTaken);
  EXPECT_FALSE(store->loadCharacter(second.accountId));
}

TEST_F(ZoneStoreTest, DatabaseIsInWalMode) {
  auto db = Database::open(dir.path() / "nested" / "data" / ZoneStore::kFileName, true);
  ASSERT_TRUE(db);
  auto mode = db->prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.step());
  EXPECT_EQ(mode.text(0), "wal");
}

}  // namespace
}  // namespace qinglan::test
