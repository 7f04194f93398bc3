#include "resources/pack_cli.h"

namespace qinglan::resources {

std::optional<CliOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
  CliOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--force") {
      options.force = true;
    } else if (arg == "--list") {
      options.list = true;
    } else if (arg == "--out" || arg == "--items" || arg == "--realms" || arg == "--only") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (arg == "--out") options.outDir = *v;
      if (arg == "--items") options.items = *v;
      if (arg == "--realms") options.realms = *v;
      if (arg == "--only") options.only.push_back(*v);
    } else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  if (options.outDir.empty() && !options.list) {
    error = "--out is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace qinglan::resources
