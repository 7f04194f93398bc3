#pragma once
// The zone check's environment check: whether this client may run on this
// computer. It passes everywhere unless the 服务 setting 环境检测 is "真",
// which refuses virtual machines.

#include <filesystem>

namespace qinglan {

// Where the machine describes itself; tests point these at a fixture tree.
struct EnvironmentSources {
  std::filesystem::path dmiDirectory = "/sys/class/dmi/id";
  std::filesystem::path cpuInfo = "/proc/cpuinfo";
};

// True when the firmware names a hypervisor (product_name or sys_vendor) or
// the processor carries the "hypervisor" flag. Unreadable sources say nothing.
bool runsVirtualised(const EnvironmentSources& sources = {});

// The check as the zone selection asks it.
bool environmentAllows(bool refuseVirtualMachines, const EnvironmentSources& sources = {});

}  // namespace qinglan
