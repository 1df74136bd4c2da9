/*
 * Checks the machine readers against small folder trees written under the temp directory, so the
 * expected speeds and memory sizes don't depend on the computer running the tests. A table row
 * gives the files to create; a FakeRoot writes them, its Path goes to the reader as the root, and
 * its destructor deletes them before the next row. The rounding and name-fallback tests need no
 * files. The last test asks cJXVersion about the real machine, so for values that vary by host it
 * checks only that they are present or well formed.
 */
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/System/JXMachineInfo.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// A stand-in for the kernel's proc and sys folders, holding only the files
// a case gives.
class FakeRoot
{
public:
    // The folder name joins the process id with a running count, so test processes running side by
    // side and successive cases get separate folders.
    explicit FakeRoot(const std::vector<std::pair<std::string, std::string>>& files)
        : mRoot(std::filesystem::temp_directory_path() /
                ("qm-machine-" + std::to_string(::getpid()) + "-" + std::to_string(sCount++)))
    {
        // An earlier process with the same id may have left this folder behind, and its files
        // would leak into the case.
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        for (const auto& [path, text] : files)
        {
            // Opening an output file doesn't create its folders, so proc or cpu0/cpufreq must be
            // there first. The stream is a temporary: it is flushed and closed at the end of its
            // statement, before a reader opens the file.
            std::filesystem::create_directories((mRoot / path).parent_path());
            std::ofstream(mRoot / path) << text;
        }
    }
    ~FakeRoot() { std::filesystem::remove_all(mRoot); }
    // The trailing slash lets a relative name such as proc/meminfo be appended directly.
    std::string Path() const { return mRoot.string() + "/"; }

private:
    static inline int sCount = 0;
    std::filesystem::path mRoot;
};

const std::string kCpu0Max = "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
const std::string kCpu1Max = "sys/devices/system/cpu/cpu1/cpufreq/cpuinfo_max_freq";
const std::string kCpuinfo = "proc/cpuinfo";
const std::string kMeminfo = "proc/meminfo";
} // namespace

TEST(MachineInfo, CPUSpeedFallsBackFromCpufreqToCpuinfoToZero)
{
    // The rows walk down the fallback chain. The highest cpuinfo_max_freq wins even when cpuinfo
    // reports 800. Without a readable one, the highest "cpu MHz" line counts, so 2999.998 and
    // 3100.5 give 3100. A number too long to hold gives 0, not a clamped or wrapped speed.
    struct
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // The cpufreq files count in kHz and cpuinfo in MHz, and both are cut, not rounded:
        // 2999999 kHz is 2999.
        uint32 mhz;
    } const cases[] = {
        {"fastest core",
         {{kCpu0Max, "3200000\n"}, {kCpu1Max, "3400000\n"}, {kCpuinfo, "cpu MHz : 800\n"}},
         3400},
        {"remainder dropped", {{kCpu0Max, "2999999\n"}}, 2999},
        {"no cpufreq",
         {{kCpuinfo, "processor\t: 0\ncpu MHz\t\t: 2999.998\n\nprocessor\t: 1\ncpu MHz\t\t: 3100.5\n"}},
         3100},
        {"garbage cpufreq", {{kCpu0Max, "fast"}, {kCpuinfo, "cpu MHz : 1200.000"}}, 1200},
        {"overlong number", {{kCpu0Max, "99999999999999999999999999"}}, 0},
        {"cpuinfo without speed", {{kCpuinfo, "processor : 0\nBogoMIPS : 50.00\ncpu MHz:\n"}}, 0},
        {"nothing at all", {}, 0},
    };
    for (const auto& c : cases)
    {
        FakeRoot root(c.files);
        EXPECT_EQ(JXReadCPUSpeedMHz(root.Path()), c.mhz) << c.name;
    }
}

TEST(MachineInfo, MemoryIsCountedInWholeMiBRoundedUpToFours)
{
    // Bytes are first cut to whole MiB and only then rounded up to a multiple of four. One byte
    // short of a MiB is therefore 0, one byte over 8192 MiB stays 8192, and 8193 MiB becomes 8196.
    // The largest input is far more MiB than 32 bits hold and gives 0xFFFFFFFC, the highest
    // multiple of four that fits.
    struct
    {
        uint64 bytes;
        uint32 mib;
    } const cases[] = {
        {0, 0},
        {(1 << 20) - 1, 0},
        {1 << 20, 4},
        {8589934592, 8192},
        {8589934593, 8192},
        {8193ull << 20, 8196},
        {~0ull, 0xFFFFFFFC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JXWholeMiBInFours(c.bytes), c.mib) << c.bytes;
}

TEST(MachineInfo, MemorySizesFromMeminfo)
{
    struct
    {
        const char* name;
        const char* meminfo; // null: no file
        bool read;
        // Available is MemFree plus Inactive, each cut to whole MiB before adding; MemAvailable
        // isn't used. In the first row 1048576 kB is 1024 MiB and 2098175 kB is cut to 2048, which
        // makes 3072. Two times 1023 kB gives 0, where adding first would give 1 MiB and round up
        // to 4.
        uint32 total, available;
    } const cases[] = {
        {"usual",
         "MemTotal:  8388608 kB\nMemFree:  1048576 kB\nMemAvailable: 4000000 kB\nInactive: 2098175 kB\n",
         true, 8192, 3072},
        {"free and inactive floored apart", "MemTotal: 8389632 kB\nMemFree: 1023 kB\nInactive: 1023 kB\n",
         true, 8196, 0},
        {"no inactive line", "MemFree: 2048 kB\nMemTotal: 4096 kB\n", true, 4, 4},
        {"no total", "MemFree: 2048 kB\n", false, 7, 7},
        {"total not a number", "MemTotal: lots\nMemFree: 1 kB\n", false, 7, 7},
        {"total overflows", "MemTotal: 99999999999999999999999 kB\nMemFree: 1 kB\n", false, 7, 7},
        {"huge but valid", "MemTotal: 18446744073709551615 kB\nMemFree: 18446744073709551615 kB\n", true,
         0xFFFFFFFC, 0xFFFFFFFC},
        {"no file", nullptr, false, 7, 7},
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<std::string, std::string>> files;
        // A null text leaves the list empty, so the root folder exists but proc/meminfo doesn't.
        if (c.meminfo)
            files.emplace_back(kMeminfo, c.meminfo);
        FakeRoot root(files);
        // 7 is not a multiple of four, so the reader can't produce it. Finding it afterwards shows
        // that a failed read left both outputs alone, even where MemFree could be read.
        uint32 total = 7, available = 7;
        EXPECT_EQ(JXReadMemorySizes(root.Path(), total, available), c.read) << c.name;
        EXPECT_EQ(total, c.total) << c.name;
        EXPECT_EQ(available, c.available) << c.name;
    }
}

TEST(MachineInfo, NamesFallBackToTheCallersTextOrAStandardOne)
{
    const cJXString fallback("Mayor");
    cJXString out;
    EXPECT_TRUE(JXNameOrFallback("Ada", out, &fallback, "?"));
    EXPECT_STREQ(out.ToChar(), "Ada");
    // The result tells whether the name itself was used; a fallback still fills the output but
    // returns false. The caller's text comes before the standard one, which serves when the
    // pointer is null.
    EXPECT_FALSE(JXNameOrFallback("", out, &fallback, "?"));
    EXPECT_STREQ(out.ToChar(), "Mayor");
    EXPECT_FALSE(JXNameOrFallback("", out, nullptr, "?"));
    EXPECT_STREQ(out.ToChar(), "?");
}

TEST(MachineInfo, VersionAnswersFromThisMachine)
{
    cJXVersion version;
    cJXString text;
    // The overload taking a number returns the version itself, with all bits set for 0. The one
    // taking a string fills it and returns success.
    EXPECT_EQ(version.GetModuleVersion(0u), 0xFFFFFFFFu);
    EXPECT_TRUE(version.GetSystemVersion(text));
    EXPECT_STREQ(text.ToChar(), "Windows NT 5.1");
    EXPECT_TRUE(version.GetModuleName(text));
    EXPECT_STREQ(text.ToChar(), "Quellmark 4");
    EXPECT_TRUE(version.GetModuleVersion(text));
    EXPECT_NE(text.Strlen(), 0u);
    cJXString name("untouched");
    // A failed query must not clear or overwrite the caller's string.
    EXPECT_FALSE(version.GetCPUName(name));
    EXPECT_STREQ(name.ToChar(), "untouched");
    uint32 total = 0, available = 0;
    EXPECT_TRUE(version.GetSystemMemory(total, available));
    // The total follows the same rounding to fours as the sizes read from meminfo.
    EXPECT_EQ(total % 4, 0u);
    EXPECT_GT(total, 0u);
    EXPECT_TRUE(version.GetHostName(text, nullptr));
    EXPECT_NE(text.Strlen(), 0u);
}
