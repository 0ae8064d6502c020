#include "platform/SysInfo.h"

#include <gtest/gtest.h>

TEST(SysInfoTest, ParsesMemAvailable) {
  EXPECT_EQ(SysInfo::ParseMemAvailable("MemTotal:       16000000 kB\n"
                                       "MemFree:         1000000 kB\n"
                                       "MemAvailable:    8388608 kB\n"),
            8388608LL * 1024);
  // Beyond 2 GB: no cap.
  EXPECT_EQ(SysInfo::ParseMemAvailable("MemAvailable: 67108864 kB\n"), 67108864LL * 1024);
  EXPECT_EQ(SysInfo::ParseMemAvailable("MemTotal: 100 kB\n"), 0);
  EXPECT_EQ(SysInfo::ParseMemAvailable("MemAvailable: junk kB\n"), 0);
  EXPECT_EQ(SysInfo::ParseMemAvailable(""), 0);
}

TEST(SysInfoTest, MachineValues) {
  EXPECT_GT(SysInfo::FreePhysicalMemory(), 0);
  EXPECT_GE(SysInfo::ProcessorCount(), 1);
}
