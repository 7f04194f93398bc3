#include "startup/environment_check.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

constexpr const char* kPhysicalFlags = "flags\t\t: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr\n";
constexpr const char* kGuestFlags = "flags\t\t: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr hypervisor lahf_lm\n";

TEST(EnvironmentCheck, VirtualMachinesAreRecognised) {
  struct Case {
    const char* what;
    const char* product;
    const char* vendor;
    const char* cpuFlags;
    bool virtualised;
  };
  const Case cases[] = {
      {"desktop", "OptiPlex 7090", "Dell Inc.", kPhysicalFlags, false},
      {"VMware", "VMware Virtual Platform", "VMware, Inc.", kPhysicalFlags, true},
      {"VirtualBox", "VirtualBox", "innotek GmbH", kPhysicalFlags, true},
      {"QEMU by vendor", "Standard PC (Q35 + ICH9, 2009)", "QEMU", kPhysicalFlags, true},
      {"Hyper-V", "Virtual Machine", "Microsoft Corporation", kPhysicalFlags, true},
      {"only the CPU flag tells", "Some Board", "Some Maker", kGuestFlags, true},
      {"hypervisor as part of another word", "Board", "Maker", "flags\t: fpu nohypervisorx\n", false},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.write("dmi/product_name", std::string(c.product) + "\n");
    dir.write("dmi/sys_vendor", std::string(c.vendor) + "\n");
    dir.write("cpuinfo", std::string("processor\t: 0\n") + c.cpuFlags);
    EnvironmentSources sources{dir / "dmi", dir / "cpuinfo"};
    EXPECT_EQ(runsVirtualised(sources), c.virtualised) << c.what;
    EXPECT_TRUE(environmentAllows(false, sources)) << c.what;
    EXPECT_EQ(environmentAllows(true, sources), !c.virtualised) << c.what;
  }
}

TEST(EnvironmentCheck, UnreadableSourcesPass) {
  test::TempDir dir;
  EXPECT_TRUE(environmentAllows(true, {dir / "no-dmi", dir / "no-cpuinfo"}));
}

}  // namespace
}  // namespace qinglan
