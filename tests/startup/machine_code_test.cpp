#include "startup/machine_code.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

// A /sys/block tree with one disk per call to disk().
class MachineCodeTest : public ::testing::Test {
 protected:
  void disk(const std::string& name, const std::string& model, const std::string& serial, const std::string& firmware,
            const char* serialFile = "serial", const char* firmwareFile = "firmware_rev", const char* removable = "0") {
    dir.write("block/" + name + "/removable", std::string(removable) + "\n");
    dir.write("block/" + name + "/device/model", model + "\n");
    if (!serial.empty()) dir.write("block/" + name + "/device/" + serialFile, serial + "\n");
    if (!firmware.empty()) dir.write("block/" + name + "/device/" + firmwareFile, firmware + "\n");
  }
  MachineSources sources() const { return {dir / "block", {dir / "etc/machine-id", dir / "dbus/machine-id"}}; }
  std::int32_t identifier() const { return diskIdentifier(sources()); }

  test::TempDir dir;
};

TEST_F(MachineCodeTest, SameDiskSameIdentifierOtherDiskOther) {
  disk("sda", "Samsung SSD 870", "S5Y1NX0R", "SVT02B6Q");
  std::int32_t first = identifier();
  EXPECT_EQ(identifier(), first);
  EXPECT_NE(first, 0);

  disk("sda", "Samsung SSD 870", "S5Y1NX0S", "SVT02B6Q");
  EXPECT_NE(identifier(), first);
}

TEST_F(MachineCodeTest, VirtualAndRemovableDevicesAreSkipped) {
  disk("sdb", "WDC WD10EZEX", "WD-WCC6Y4", "01.01A01");
  std::int32_t fixedDisk = identifier();
  for (const char* name : {"loop0", "ram0", "zram0", "dm-0", "md0", "sr0", "fd0"}) {
    disk(name, "virtual", "v-1", "1.0");
  }
  disk("sda", "USB Stick", "0123", "1.00", "serial", "firmware_rev", "1");
  EXPECT_EQ(identifier(), fixedDisk);
}

TEST_F(MachineCodeTest, FirstDiskByNameWithAlternativeFiles) {
  disk("sda", "WDC WD10EZEX", "", "", "serial", "firmware_rev");
  disk("nvme0n1", "Samsung SSD 980", "eui.0025", "1B4QFXO7", "wwid", "rev");
  std::int32_t nvme = identifier();
  disk("nvme0n1", "Samsung SSD 980", "eui.0026", "1B4QFXO7", "wwid", "rev");
  EXPECT_NE(identifier(), nvme) << "the NVMe disk, listed first, must be the one read";
}

TEST_F(MachineCodeTest, FallsBackToMachineIdThenZero) {
  dir.write("block/vda/removable", "0\n");  // a disk that tells nothing about itself
  std::filesystem::create_directories(dir / "block/vda/device");
  EXPECT_EQ(identifier(), 0);

  dir.write("dbus/machine-id", "b08dfa6083e7567a1921a715000001fb\n");
  std::int32_t dbus = identifier();
  EXPECT_NE(dbus, 0);
  dir.write("etc/machine-id", "4c4c4544004d3610804bb7c04f4e4d32\n");
  EXPECT_NE(identifier(), dbus) << "/etc/machine-id comes first";
}

TEST(MachineCode, DigestOfTheSignedDecimalText) {
  EXPECT_EQ(machineCodeOf(0), "cfcd208495d565ef66e7dff9f98764da");        // MD5 of "0"
  EXPECT_EQ(machineCodeOf(-123456), "aea5744c725af3e41ec43c849fbe73ca");  // MD5 of "-123456"
}

TEST(MachineCode, ThisComputerGivesOneStableCode) {
  std::string code = machineCode();
  EXPECT_EQ(code.size(), 32u);
  EXPECT_EQ(machineCode(), code);
}

}  // namespace
}  // namespace qinglan
