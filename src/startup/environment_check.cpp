#include "startup/environment_check.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "protocol/text.h"

namespace qinglan {
namespace fs = std::filesystem;
namespace {

// Lower-case fragments of the product and vendor names hypervisors report.
constexpr std::array<std::string_view, 12> kHypervisorNames = {
    "vmware", "virtualbox", "innotek",         "kvm",   "qemu",      "bochs",
    "xen",    "parallels",  "virtual machine", "bhyve", "openstack", "hyper-v",
};

std::string lowerFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return asciiLower(text.str());
}

bool namesHypervisor(const fs::path& path) {
  std::string text = lowerFileText(path);
  for (std::string_view name : kHypervisorNames) {
    if (text.find(name) != std::string::npos) return true;
  }
  return false;
}

bool cpuFlagsSayHypervisor(const fs::path& cpuInfo) {
  std::istringstream lines(lowerFileText(cpuInfo));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("flags")) continue;
    std::istringstream words(line.substr(line.find(':') == std::string::npos ? line.size() : line.find(':') + 1));
    for (std::string word; words >> word;) {
      if (word == "hypervisor") return true;
    }
  }
  return false;
}

}  // namespace

bool runsVirtualised(const EnvironmentSources& sources) {
  return namesHypervisor(sources.dmiDirectory / "product_name") ||
         namesHypervisor(sources.dmiDirectory / "sys_vendor") || cpuFlagsSayHypervisor(sources.cpuInfo);
}

bool environmentAllows(bool refuseVirtualMachines, const EnvironmentSources& sources) {
  return !refuseVirtualMachines || !runsVirtualised(sources);
}

}  // namespace qinglan
