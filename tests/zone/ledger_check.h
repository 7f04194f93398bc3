#pragma once
// The economy ledger's check for tests: sums the ledger of a zone's data
// folder and compares it with what every character holds. Any difference
// is a fault: some change of stones or items was stored without its row.
//
//   EXPECT_TRUE(ledgerBalances(zone.zone().dataDir()));
//
// Reads through its own read-only connection, so it may run while the
// zone serves; it sees what the zone has committed.

#include <gtest/gtest.h>

#include <filesystem>

#include "zone/storage/ledger.h"

namespace qinglan::test {

inline ::testing::AssertionResult ledgerBalances(const std::filesystem::path& dataDir) {
  auto differences = zone::ledgerDifferences(dataDir);
  if (!differences) return ::testing::AssertionFailure() << differences.error();
  if (differences->empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "the ledger does not balance:";
  for (const zone::LedgerDifference& d : *differences) failure << "\n  " << zone::describe(d);
  return failure;
}

}  // namespace qinglan::test
