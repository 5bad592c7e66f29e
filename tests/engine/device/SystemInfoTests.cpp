/*
 * Checks how raw system text becomes a device id and a processor speed, and how SetSource swaps
 * the facts that ProcessorCount answers from, a setting that outlives a test unless it is put
 * back.
 */
#include <gtest/gtest.h>

#include "engine/device/SystemInfo.h"

namespace {

using engine::SystemInfo;

TEST(SystemInfoTest, TheDeviceIdIsAKeyedHashOfTheMachineIdNeverTheIdItself) {
    const std::string id = "4c4c4544004b3510804bb3c04f4e3532";
    const std::string derived = SystemInfo::DeriveDeviceId(id + "\n", "com.molaris.game");
    EXPECT_EQ(derived.size(), 64u);
    EXPECT_EQ(derived.find(id), std::string::npos);
    EXPECT_EQ(derived, SystemInfo::DeriveDeviceId(id, "com.molaris.game"));
    EXPECT_NE(derived, SystemInfo::DeriveDeviceId(id, "com.other.app"));
    // Blank text counts as no id, so the result is empty instead of a hash of nothing.
    EXPECT_EQ(SystemInfo::DeriveDeviceId("  \n", "key"), "");
    // RFC 4231 test case 2: HMAC-SHA256 with key "Jefe".
    EXPECT_EQ(SystemInfo::DeriveDeviceId("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(SystemInfoTest, TheProcessorSpeedComesFromCpufreqElseTheFastestCpuinfoLine) {
    // Cpufreq text is in kHz: 2400000 / 1000 = 2400, and the 800 of the second text is ignored.
    EXPECT_EQ(SystemInfo::ParseProcessorMHz("2400000\n", "cpu MHz : 800.0"), 2400);
    const char* cpuinfo = "processor\t: 0\ncpu MHz\t\t: 1795.532\n\nprocessor\t: 1\ncpu MHz\t\t: 3200.004\n";
    // With no cpufreq text the larger of 1795.532 and 3200.004 is taken, as a whole number.
    EXPECT_EQ(SystemInfo::ParseProcessorMHz("", cpuinfo), 3200);
    EXPECT_EQ(SystemInfo::ParseProcessorMHz("garbage", "model name : x\ncpu MHz : nope\n"), 0);
}

TEST(SystemInfoTest, TheMachineReportsPlausibleFactsAndATestSourceReplacesThem) {
    const engine::DeviceFacts machine = SystemInfo::ReadMachine();
    EXPECT_GT(machine.processorCount, 0);
    EXPECT_GT(machine.systemMemorySizeMB, 0);
    EXPECT_FALSE(machine.operatingSystem.empty());

    SystemInfo::SetSource([] {
        engine::DeviceFacts facts;
        facts.processorCount = 2;
        return facts;
    });
    EXPECT_EQ(SystemInfo::ProcessorCount(), 2);
    // A null source brings the real machine's facts back.
    SystemInfo::SetSource(nullptr);
    EXPECT_EQ(SystemInfo::ProcessorCount(), machine.processorCount);
}

}  // namespace
