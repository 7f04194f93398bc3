#include "account/remembered_login.h"

#include "account/agreement_rules.h"

namespace qinglan {

RecalledLogin recallLogin(const StoredLogin& stored, const std::filesystem::path& keyDirectory) {
  return {stored.account, revealPassword(stored.password, keyDirectory).value_or(std::string()), stored.zone,
          stored.agreement == kConsent};
}

StoredLogin rememberLogin(const std::string& account, const std::string& password, const std::string& zone,
                          const std::filesystem::path& keyDirectory) {
  return {account, protectPassword(password, keyDirectory).value_or(std::string()), zone, std::string(kConsent)};
}

}  // namespace qinglan
