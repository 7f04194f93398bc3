#include "zone/game/operator_commands.h"

#include <fstream>

#include "protocol/timestamp_format.h"
#include "zone/connection/password_hash.h"
#include "zone/connection/password_reset.h"
#include "zone/connection/peer_address.h"
#include "zone/rules/name_rules.h"

namespace qinglan::zone {

void logOperatorAction(const std::filesystem::path& dataDir, const std::vector<std::string>& words,
                       const DateTime& now) {
  std::string line = formatTimestamp(now, "yyyy-MM-dd ", "HH:mm:ss", true);
  for (const std::string& word : words) line += " " + word;
  std::ofstream(dataDir / "operator.log", std::ios::app) << line << '\n';
}

std::string operatorHelp() {
  return "players                 who is signed in, with their characters and addresses\n"
         "accounts                every account, when and where it was registered, its character\n"
         "kick ACCOUNT            signs the account out (running zone only)\n"
         "ban account ACCOUNT     no more sign-ins to the account (signs it out)\n"
         "ban address ADDRESS     no more sign-ins or registrations from the address (an IPv6 /64)\n"
         "unban account|address X lets it in again\n"
         "bans                    what is banned\n"
         "reset-password ACCOUNT  a one-time code for the player to sign in with and set a new password\n"
         "reload                  reads the content folder again; on any fault keeps the old (running zone only)\n"
         "ledger                  the economy ledger against the holdings, everyone's stones, the stones by cause\n";
}

std::optional<BanTarget> banTarget(const std::vector<std::string>& words) {
  if (words.size() != 3 || words[2].empty()) return std::nullopt;
  if (words[1] == "account") return BanTarget{BanKind::Account, nameKey(words[2])};
  if (words[1] == "address") return BanTarget{BanKind::Address, addressGroup(words[2])};
  return std::nullopt;
}

std::optional<std::string> storeCommand(ZoneStore& store, const std::vector<std::string>& words, const DateTime& now) {
  if (words.empty()) return std::nullopt;
  const std::string& verb = words[0];
  if (verb == "accounts") {
    std::string out;
    for (const AccountListing& a : store.accounts())
      out += a.account + "\t" + a.createdAt + "\t" + a.registerIp + "\t" + a.character + "\n";
    return out.empty() ? std::string("no accounts\n") : out;
  }
  if (verb == "bans") {
    std::string out;
    for (const std::string& line : store.bans()) out += line + "\n";
    return out.empty() ? std::string("nothing is banned\n") : out;
  }
  if (verb == "ban" || verb == "unban") {
    auto target = banTarget(words);
    if (!target) return "usage: " + verb + " account ACCOUNT | " + verb + " address ADDRESS\n";
    const std::string stamp = formatTimestamp(now, "yyyy-MM-dd ", "HH:mm:ss", true);
    if (!store.setBanned(target->kind, target->key, verb == "ban", stamp))
      return std::string("error: the database refused the change\n");
    return (verb == "ban" ? "banned " : "let in again ") + words[1] + " " + target->key + "\n";
  }
  if (verb == "reset-password") {
    if (words.size() != 2) return std::string("usage: reset-password ACCOUNT\n");
    auto account = store.findAccount(nameKey(words[1]));
    if (!account) return "no account " + words[1] + "\n";
    const std::string code = newResetCode();
    const std::string hash = code.empty() ? std::string() : hashPassword(code, kResetCodeIterations);
    const auto life = std::chrono::duration_cast<std::chrono::seconds>(kResetCodeLife).count();
    if (hash.empty() || !store.setResetCode(account->id, hash, secondsSinceEpoch(now) + life))
      return std::string("error: no code was made\n");
    // The code goes to whoever asked and nowhere else: not into a log.
    return "one-time code for " + account->account + ": " + code + "\n" +
           "Give it to the player: it signs in as the password for " + std::to_string(kResetCodeLife.count()) +
           " hours, until it has set one new password at the registry office (户部) without the fee. "
           "A new code replaces this one.\n";
  }
  return std::nullopt;
}

}  // namespace qinglan::zone
