#include "zone/storage/zone_store.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "zone/connection/peer_address.h"

namespace qinglan::zone {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  account_key TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  machine_code TEXT NOT NULL,
  register_ip TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS accounts_machine ON accounts(machine_code);
CREATE TABLE IF NOT EXISTS characters(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id),
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  gender TEXT NOT NULL,
  race INTEGER NOT NULL,
  level INTEGER NOT NULL,
  cultivation INTEGER NOT NULL,
  stones INTEGER NOT NULL,
  health INTEGER NOT NULL,
  talent TEXT NOT NULL,
  fortune INTEGER NOT NULL,
  online_seconds INTEGER NOT NULL,
  sect TEXT NOT NULL,
  user_group TEXT NOT NULL,
  evil INTEGER NOT NULL,
  mastery_body INTEGER NOT NULL DEFAULT 0,
  mastery_martial INTEGER NOT NULL DEFAULT 0,
  mastery_magic INTEGER NOT NULL DEFAULT 0,
  mastery_agility INTEGER NOT NULL DEFAULT 0,
  insight INTEGER NOT NULL DEFAULT 0,
  insight_level INTEGER NOT NULL DEFAULT 0,
  contribution INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS characters_rank ON characters(level DESC, cultivation DESC);
CREATE TABLE IF NOT EXISTS items(
  character_id INTEGER NOT NULL REFERENCES characters(id),
  place INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  count INTEGER NOT NULL,
  level INTEGER NOT NULL,
  durability INTEGER NOT NULL,
  PRIMARY KEY(character_id, place));
CREATE TABLE IF NOT EXISTS mine_claims(
  character_id INTEGER PRIMARY KEY REFERENCES characters(id),
  day TEXT NOT NULL);
)sql";

// Places 1..80 are bag slots, 101..103 the weapon, robe and special slots,
// 201..203 the learned skills.
constexpr int kEquipmentPlace = 101;
constexpr int kSkillPlace = 201;

constexpr std::string_view kCharacterColumns =
    "name, gender, race, level, cultivation, stones, health, talent, fortune, online_seconds, sect, user_group, evil, "
    "mastery_body, mastery_martial, mastery_magic, mastery_agility, insight, insight_level, contribution";

// Columns a database made before the masteries and the sects lacks.
constexpr const char* kLaterColumns[] = {"mastery_body", "mastery_martial", "mastery_magic", "mastery_agility",
                                         "insight",      "insight_level",   "contribution"};

// Binds the 20 columns above from index `first` on.
void bindCharacter(Statement& s, int first, const Character& c) {
  s.bind(first, c.name)
      .bind(first + 1, c.gender)
      .bind(first + 2, c.race)
      .bind(first + 3, c.level)
      .bind(first + 4, c.cultivation)
      .bind(first + 5, c.stones)
      .bind(first + 6, c.health)
      .bind(first + 7, c.talent)
      .bind(first + 8, c.fortune)
      .bind(first + 9, c.onlineSeconds)
      .bind(first + 10, c.sect)
      .bind(first + 11, c.userGroup)
      .bind(first + 12, c.evil)
      .bind(first + 13, c.masteries[0])
      .bind(first + 14, c.masteries[1])
      .bind(first + 15, c.masteries[2])
      .bind(first + 16, c.masteries[3])
      .bind(first + 17, c.insight)
      .bind(first + 18, c.insightLevel)
      .bind(first + 19, c.contribution);
}

bool addLaterColumns(Database& db) {
  std::vector<std::string> have;
  auto s = db.prepare("SELECT name FROM pragma_table_info('characters')");
  while (s.step()) have.push_back(s.text(0));
  for (const char* column : kLaterColumns) {
    if (std::find(have.begin(), have.end(), column) != have.end()) continue;
    const std::string sql = std::string("ALTER TABLE characters ADD COLUMN ") + column + " INTEGER NOT NULL DEFAULT 0";
    if (!db.exec(sql.c_str())) return false;
  }
  return true;
}

std::filesystem::path databaseFile(const std::filesystem::path& dataDir) { return dataDir / ZoneStore::kFileName; }

std::optional<std::string> refusedAsNewer(Database& db, const std::filesystem::path& file) {
  const std::int64_t version = db.userVersion();
  if (version <= ZoneStore::kSchemaVersion) return std::nullopt;
  return file.string() + " was written by a newer qinglan-zone (schema " + std::to_string(version) +
         ", this one knows up to " + std::to_string(ZoneStore::kSchemaVersion) +
         "): run the newer zone, or restore a backup this one wrote";
}

// Each step brings a file of the version before it forward, in one
// transaction with the new version number; a file stopped half-way keeps
// its old number and is brought forward again at the next opening.
struct Migration {
  std::int64_t to;
  const char* what;
  bool (*apply)(Database&);
};

// Version 1 is what every zone before the numbered steps stamped on its
// file, whatever state the repairs of its time had left it in; so the
// repairs run once more on the way to 2 (each checks before it changes).
bool toSecondVersion(Database& db) {
  // Accounts stored before a blank separated the date from the time.
  return db.exec(
             "UPDATE accounts SET created_at = substr(created_at, 1, 10) || ' ' || substr(created_at, 11) "
             "WHERE created_at GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9]*'") &&
         addLaterColumns(db);
}

// The operator's bans.
bool toThirdVersion(Database& db) {
  return db.exec(
      "CREATE TABLE IF NOT EXISTS bans(kind TEXT NOT NULL, key TEXT NOT NULL, created_at TEXT NOT NULL, "
      "PRIMARY KEY(kind, key))");
}

// The host's one-time codes for forgotten passwords.
bool toFourthVersion(Database& db) {
  return db.exec(
      "CREATE TABLE IF NOT EXISTS password_resets(account_id INTEGER PRIMARY KEY REFERENCES accounts(id), "
      "code_hash TEXT NOT NULL, expires INTEGER NOT NULL)");
}

constexpr Migration kMigrations[] = {
    {2, "repairs of the first schema and its later columns", toSecondVersion},
    {3, "the operator's bans", toThirdVersion},
    {4, "one-time codes for forgotten passwords", toFourthVersion},
};

const char* banKindName(BanKind kind) { return kind == BanKind::Account ? "account" : "address"; }
static_assert(std::size(kMigrations) > 0 && kMigrations[std::size(kMigrations) - 1].to == ZoneStore::kSchemaVersion);

std::optional<std::string> migrate(Database& db) {
  for (const Migration& step : kMigrations) {
    if (db.userVersion() >= step.to) continue;
    Database::Transaction tx(db);
    if (!tx.active() || !step.apply(db) || !db.setUserVersion(step.to) || !tx.commit())
      return "database schema " + std::to_string(step.to) + " (" + step.what + "): " + db.lastError();
  }
  // Every opening, outside the steps (it keeps a transaction of its own):
  // the ledger's statements need its table.
  if (!Ledger::prepare(db)) return "database ledger: " + db.lastError();
  return std::nullopt;
}

}  // namespace

Result<ZoneStore> ZoneStore::open(const std::filesystem::path& dataDir) {
  using R = Result<ZoneStore>;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return R::failure(dataDir.string() + ": " + ec.message());
  auto db = Database::open(databaseFile(dataDir));
  if (!db) return R::failure(db.error());
  ZoneStore store;
  store.db_ = db.take();
  if (auto newer = refusedAsNewer(store.db_, databaseFile(dataDir))) return R::failure(*newer);
  if (!store.db_.exec(kSchema)) return R::failure("database schema: " + store.db_.lastError());
  if (auto failed = migrate(store.db_)) return R::failure(*failed);
  auto& d = store.db_;
  store.ledger_ = Ledger(d);
  if (!store.ledger_) return R::failure("database ledger statements: " + store.db_.lastError());
  store.findAccount_ = d.prepare("SELECT id, account, password_hash FROM accounts WHERE account_key = ?1");
  store.machineUsed_ = d.prepare("SELECT COUNT(*) FROM accounts WHERE machine_code = ?1");
  store.registeredSince_ = d.prepare("SELECT register_ip FROM accounts WHERE created_at >= ?1");
  store.insertAccount_ = d.prepare(
      "INSERT INTO accounts(account, account_key, password_hash, machine_code, register_ip, created_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  store.loadCharacter_ =
      d.prepare("SELECT id, " + std::string(kCharacterColumns) + " FROM characters WHERE account_id = ?1");
  store.loadItems_ =
      d.prepare("SELECT place, item_id, kind, count, level, durability FROM items WHERE character_id = ?1");
  store.nameTaken_ = d.prepare("SELECT 1 FROM characters WHERE name_key = ?1");
  store.insertCharacter_ = d.prepare(
      "INSERT INTO characters(account_id, name_key, " + std::string(kCharacterColumns) +
      ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, "
      "?22)");
  store.updateCharacter_ = d.prepare(
      "UPDATE characters SET name = ?2, gender = ?3, race = ?4, level = ?5, cultivation = ?6, stones = ?7, "
      "health = ?8, talent = ?9, fortune = ?10, online_seconds = ?11, sect = ?12, user_group = ?13, evil = ?14, "
      "mastery_body = ?15, mastery_martial = ?16, mastery_magic = ?17, mastery_agility = ?18, insight = ?19, "
      "insight_level = ?20, contribution = ?21 WHERE id = ?1");
  store.deleteItems_ = d.prepare("DELETE FROM items WHERE character_id = ?1");
  store.insertItem_ = d.prepare(
      "INSERT INTO items(character_id, place, item_id, kind, count, level, durability) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  for (Statement* s : {&store.findAccount_, &store.machineUsed_, &store.registeredSince_, &store.insertAccount_,
                       &store.loadCharacter_, &store.loadItems_, &store.nameTaken_, &store.insertCharacter_,
                       &store.updateCharacter_, &store.deleteItems_, &store.insertItem_})
    if (!*s) return R::failure("database statements: " + store.db_.lastError());
  return store;
}

std::optional<AccountRow> ZoneStore::findAccount(std::string_view accountKey) {
  auto& s = findAccount_;
  s.bind(1, accountKey);
  std::optional<AccountRow> row;
  if (s.step()) row = AccountRow{s.integer(0), s.text(1), s.text(2)};
  s.reset();
  return row;
}

bool ZoneStore::machineCodeRegistered(std::string_view machineCode) {
  auto& s = machineUsed_;
  s.bind(1, machineCode);
  const long long accounts = s.step() ? s.integer(0) : 0;
  s.reset();
  return accounts >= static_cast<long long>(accountsPerMachine_);
}

bool ZoneStore::addressRegisteredEnough(std::string_view addressGroupKey, std::string_view dayStart) {
  auto& s = registeredSince_;
  s.bind(1, dayStart);
  std::size_t accounts = 0;
  while (s.step()) {
    if (addressGroup(s.text(0)) == addressGroupKey) ++accounts;
  }
  s.reset();
  return accounts >= registrationsPerAddressPerDay_;
}

std::vector<AccountListing> ZoneStore::accounts() {
  std::vector<AccountListing> out;
  auto s = db_.prepare(
      "SELECT a.account, a.created_at, a.register_ip, COALESCE(c.name, '') FROM accounts a "
      "LEFT JOIN characters c ON c.account_id = a.id ORDER BY a.id");
  while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
  return out;
}

bool ZoneStore::setBanned(BanKind kind, std::string_view key, bool banned, std::string_view at) {
  auto s = banned ? db_.prepare("INSERT OR REPLACE INTO bans(kind, key, created_at) VALUES(?1, ?2, ?3)")
                  : db_.prepare("DELETE FROM bans WHERE kind = ?1 AND key = ?2");
  s.bind(1, banKindName(kind)).bind(2, key);
  if (banned) s.bind(3, at);
  return s.run();
}

bool ZoneStore::banned(BanKind kind, std::string_view key) {
  auto s = db_.prepare("SELECT 1 FROM bans WHERE kind = ?1 AND key = ?2");
  s.bind(1, banKindName(kind)).bind(2, key);
  return s.step();
}

std::vector<std::string> ZoneStore::bans() {
  std::vector<std::string> out;
  auto s = db_.prepare("SELECT kind, key, created_at FROM bans ORDER BY created_at, key");
  while (s.step()) out.push_back(s.text(0) + " " + s.text(1) + " (" + s.text(2) + ")");
  return out;
}

bool ZoneStore::setResetCode(std::int64_t accountId, std::string_view codeHash, std::int64_t expires) {
  auto s = db_.prepare("INSERT OR REPLACE INTO password_resets(account_id, code_hash, expires) VALUES(?1, ?2, ?3)");
  s.bind(1, accountId).bind(2, codeHash).bind(3, expires);
  return s.run();
}

std::optional<std::string> ZoneStore::resetCodeHash(std::int64_t accountId, std::int64_t now) {
  auto s = db_.prepare("SELECT code_hash FROM password_resets WHERE account_id = ?1 AND expires > ?2");
  s.bind(1, accountId).bind(2, now);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

bool ZoneStore::dropResetCode(std::int64_t accountId) {
  auto gone = db_.prepare("DELETE FROM password_resets WHERE account_id = ?1");
  gone.bind(1, accountId);
  return gone.run();
}

ZoneStore::Created ZoneStore::createAccount(const NewAccount& a) {
  Database::Transaction tx(db_);
  if (findAccount(a.accountKey)) return Created::AccountTaken;
  if (machineCodeRegistered(a.machineCode)) return Created::MachineTaken;
  auto& s = insertAccount_;
  s.bind(1, a.account)
      .bind(2, a.accountKey)
      .bind(3, a.passwordHash)
      .bind(4, a.machineCode)
      .bind(5, a.ip)
      .bind(6, a.createdAt);
  bool ok = s.run();
  bool taken = s.refusedByConstraint();
  s.reset();
  if (!ok) return taken ? Created::AccountTaken : Created::Failed;
  return tx.commit() ? Created::Yes : Created::Failed;
}

std::optional<Character> ZoneStore::loadCharacter(std::int64_t accountId) {
  auto& s = loadCharacter_;
  s.bind(1, accountId);
  if (!s.step()) {
    s.reset();
    return std::nullopt;
  }
  Character c;
  c.id = s.integer(0);
  c.accountId = accountId;
  c.name = s.text(1);
  c.gender = s.text(2);
  c.race = static_cast<int>(s.integer(3));
  c.level = static_cast<int>(s.integer(4));
  c.cultivation = s.integer(5);
  c.stones = s.integer(6);
  c.health = s.integer(7);
  c.talent = s.text(8);
  c.fortune = static_cast<int>(s.integer(9));
  c.onlineSeconds = s.integer(10);
  c.sect = s.text(11);
  c.userGroup = s.text(12);
  c.evil = static_cast<int>(s.integer(13));
  for (int k = 0; k < 4; ++k) c.masteries[static_cast<std::size_t>(k)] = s.integer(14 + k);
  c.insight = s.integer(18);
  c.insightLevel = static_cast<int>(s.integer(19));
  c.contribution = s.integer(20);
  s.reset();

  auto& items = loadItems_;
  items.bind(1, c.id);
  while (items.step()) {
    auto place = items.integer(0);
    ItemRecord r{static_cast<int>(items.integer(1)), static_cast<int>(items.integer(2)), items.integer(3),
                 static_cast<int>(items.integer(4)), static_cast<int>(items.integer(5))};
    if (place >= 1 && place <= kBagSlots) c.bag[static_cast<std::size_t>(place - 1)] = r;
    if (place >= kEquipmentPlace && place < kEquipmentPlace + 3)
      c.equipment[static_cast<std::size_t>(place - kEquipmentPlace)] = r;
    if (place >= kSkillPlace && place < kSkillPlace + 3) c.skills[static_cast<std::size_t>(place - kSkillPlace)] = r;
  }
  items.reset();
  return c;
}

bool ZoneStore::nameTaken(std::string_view nameKey) {
  auto& s = nameTaken_;
  s.bind(1, nameKey);
  bool taken = s.step();
  s.reset();
  return taken;
}

ZoneStore::Inserted ZoneStore::insertCharacter(Character& c, std::string_view nameKey) {
  Database::Transaction tx(db_);
  if (!tx.active()) return Inserted::Failed;
  auto& s = insertCharacter_;
  s.bind(1, c.accountId).bind(2, nameKey);
  bindCharacter(s, 3, c);
  bool ok = s.run();
  bool taken = s.refusedByConstraint();
  s.reset();
  if (!ok) return taken ? Inserted::NameTaken : Inserted::Failed;
  c.id = db_.lastInsertId();
  if (!writeItems(c) || !ledger_.record(c.id, {}, holdingsOf(c), cause::kCreation) || !tx.commit()) {
    c.id = 0;
    return Inserted::Failed;
  }
  return Inserted::Yes;
}

bool ZoneStore::writeRow(const Character& c) {
  auto& s = updateCharacter_;
  s.bind(1, c.id);
  bindCharacter(s, 2, c);
  bool ok = s.run();
  s.reset();
  return ok;
}

bool ZoneStore::writeItems(const Character& c) {
  deleteItems_.bind(1, c.id);
  bool ok = deleteItems_.run();
  deleteItems_.reset();
  auto put = [&](int place, const ItemRecord& r) {
    if (r.empty() || !ok) return;
    insertItem_.bind(1, c.id)
        .bind(2, place)
        .bind(3, r.id)
        .bind(4, r.kind)
        .bind(5, r.count)
        .bind(6, r.level)
        .bind(7, r.durability);
    ok = insertItem_.run();
    insertItem_.reset();
  };
  for (int n = 1; n <= kBagSlots; ++n) put(n, c.bag[static_cast<std::size_t>(n - 1)]);
  for (int k = 0; k < 3; ++k) put(kEquipmentPlace + k, c.equipment[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 3; ++k) put(kSkillPlace + k, c.skills[static_cast<std::size_t>(k)]);
  return ok;
}

bool ZoneStore::writeChange(const CharacterChange& change, std::string_view why) {
  const Character& c = *change.after;
  const Holdings stored = ledger_.stored(c.id);
  if (!writeRow(c) || !writeItems(c) || db_.faultAt(WriteFault::Write)) return false;
  const Holdings now = holdingsOf(c);
  if (change.before == nullptr) return ledger_.record(c.id, stored, now, why);
  const Holdings was = holdingsOf(*change.before);
  return ledger_.record(c.id, stored, was, cause::kRound) && ledger_.record(c.id, was, now, why);
}

bool ZoneStore::commitChanges(const std::vector<CharacterChange>& changes, std::string_view why,
                              const std::function<bool()>& alsoInside) {
  Database::Transaction tx(db_);
  // Without a transaction nothing is written: a write on its own would
  // keep half a change.
  if (!tx.active()) return false;
  for (const CharacterChange& change : changes)
    if (!writeChange(change, why)) return false;
  if (alsoInside && !alsoInside()) return false;
  return tx.commit();
}

bool ZoneStore::saveCharacter(const Character& c) { return commitChanges({{&c, nullptr}}, cause::kRound); }

bool ZoneStore::saveProgress(const std::vector<const Character*>& characters) {
  if (characters.empty()) return true;
  Database::Transaction tx(db_);
  if (!tx.active()) return false;
  for (const Character* c : characters) {
    const long long stored = ledger_.storedStones(c->id);
    if (!writeRow(*c) || !ledger_.record(c->id, {{kStonesEntry, stored}}, {{kStonesEntry, c->stones}}, cause::kRound))
      return false;
  }
  return tx.commit();
}

Result<RankingReader> RankingReader::open(const std::filesystem::path& dataDir) {
  auto db = Database::open(databaseFile(dataDir), true);
  if (!db) return Result<RankingReader>::failure(db.error());
  RankingReader reader;
  reader.db_ = db.take();
  return reader;
}

std::vector<RankingRow> RankingReader::top(int limit) {
  std::vector<RankingRow> rows;
  auto s = db_.prepare(
      "SELECT name, race, level, cultivation, sect FROM characters ORDER BY level DESC, cultivation DESC, id "
      "LIMIT ?1");
  s.bind(1, limit);
  while (s.step())
    rows.push_back(
        {s.text(0), static_cast<int>(s.integer(1)), static_cast<int>(s.integer(2)), s.integer(3), s.text(4)});
  return rows;
}

std::pair<std::string, std::vector<RankingRow>> RankingReader::sectOf(std::string_view accountKey, int limit) {
  auto s =
      db_.prepare("SELECT c.sect FROM characters c JOIN accounts a ON a.id = c.account_id WHERE a.account_key = ?1");
  s.bind(1, accountKey);
  std::string sect = s.step() ? s.text(0) : std::string("空");
  std::vector<RankingRow> members;
  if (sect.empty() || sect == "空") return {"空", members};
  auto m = db_.prepare(
      "SELECT name, race, level, cultivation, sect FROM characters WHERE sect = ?1 "
      "ORDER BY level DESC, cultivation DESC, id LIMIT ?2");
  m.bind(1, sect).bind(2, limit);
  while (m.step())
    members.push_back(
        {m.text(0), static_cast<int>(m.integer(1)), static_cast<int>(m.integer(2)), m.integer(3), m.text(4)});
  return {sect, members};
}

std::optional<std::pair<int, std::string>> RankingReader::figureOf(std::string_view name) {
  auto s = db_.prepare("SELECT race, gender FROM characters WHERE name = ?1");
  s.bind(1, name);
  if (!s.step()) return std::nullopt;
  return std::pair{static_cast<int>(s.integer(0)), s.text(1)};
}

}  // namespace qinglan::zone
