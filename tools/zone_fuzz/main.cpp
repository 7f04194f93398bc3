// qinglan-zone-fuzz: fuzzes a running practice zone from outside, as anyone
// on its network could, and checks now and then that an honest client is
// still served. Exit status 0 when every probe was served.

#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/clock.h"
#include "protocol/text.h"
#include "zone_fuzz/zone_fuzz.h"

namespace {

const char* kUsage =
    "usage: qinglan-zone-fuzz [--host 127.0.0.1] [--game 9300] [--http 8087] [--seconds 10]\n"
    "                         [--seed 1] [--pid ZONE_PID] [--date-picture yy-M-ddqlx]\n"
    "  --game 0 or --http 0 leaves that port alone; --pid adds the zone's memory to the report.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace qinglan;
  fuzz::FuzzOptions options;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    if (name == "--help" || name == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= args.size()) {
      std::cerr << "qinglan-zone-fuzz: " << name << " needs a value\n" << kUsage;
      return 2;
    }
    std::string_view value = args[++i];
    const std::optional<long long> parsed = decimalNumber(value);
    const bool isNumber = parsed.has_value();
    const long long n = parsed.value_or(0);
    if (name == "--host") {
      options.host = std::string(value);
    } else if (name == "--date-picture") {
      options.datePicture = std::string(value);
    } else if (isNumber && name == "--game" && n <= 65535) {
      options.gamePort = static_cast<int>(n);
    } else if (isNumber && name == "--http" && n <= 65535) {
      options.httpPort = static_cast<int>(n);
    } else if (isNumber && name == "--seconds") {
      options.duration = std::chrono::seconds(n);
    } else if (isNumber && name == "--seed") {
      options.seed = static_cast<std::uint64_t>(n);
    } else if (isNumber && name == "--pid") {
      options.zonePid = static_cast<int>(n);
    } else {
      std::cerr << "qinglan-zone-fuzz: cannot use " << name << " " << value << "\n" << kUsage;
      return 2;
    }
  }
  options.progress = [](std::string_view line) { std::cout << line << std::endl; };
  SystemClock clock;
  auto report = fuzz::runFuzz(options, clock);
  std::cout << (report.ok() ? "ok: " : "FAILED: ") << report.summary() << std::endl;
  return report.ok() ? 0 : 1;
}
