/*
 * Starts real programs through spawnv and JXSpawnWait and checks that arguments arrive unchanged
 * and what the return value tells. For the arguments, a shell script writes what it received to a
 * file in the fixture's folder, and RecordedArguments reads that file back once the call has
 * waited for the child.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXSpawn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";
// Writes each of its arguments, NUL-terminated, to the file named by $0.
constexpr const char* kRecordArguments = "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0\"";

class SpawnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name, so TearDown has to remove the records of each.
        mFolder = fs::temp_directory_path() / ("qm_spawn_" + std::to_string(getpid()));
        fs::create_directories(mFolder);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    // Splits the record at its NULs and relies on one after every argument. The bytes a b NUL "c"
    // NUL give "a b" from 0 to 3 and "c" with its quotes from 4 to 7. An empty argument shows as a
    // NUL with nothing before it, and a missing file gives an empty list.
    std::vector<std::string> RecordedArguments() const
    {
        std::ifstream in(Record(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> args;
        for (size_t start = 0; start < bytes.size();)
        {
            const size_t end = bytes.find('\0', start);
            args.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }
    std::string Record() const { return (mFolder / "args").string(); }
    std::string Marker() const { return (mFolder / "marker").string(); }

    fs::path mFolder;
};

TEST_F(SpawnTest, ArgumentsReachTheChildUntouched)
{
    const std::string marker = Marker();
    // If a shell parsed these again, the touch commands would create the marker file, "*" could
    // expand and the empty string would vanish.
    const std::vector<std::string> tricky = {
        "two words",
        "\"quoted\"",
        "'single'",
        "a;touch " + marker,
        "$(touch " + marker + ")",
        "`touch " + marker + "`",
        "a|b&&c>d",
        "",
        "back\\slash",
        "*",
    };
    const std::string record = Record();
    // With -c, the argument after the script becomes $0, here the record file, and "$@" starts
    // with the first tricky one. The pointers borrow from the strings, which must outlive the
    // call.
    std::vector<char*> argv = {const_cast<char*>(kShell), const_cast<char*>("-c"),
                               const_cast<char*>(kRecordArguments), const_cast<char*>(record.c_str())};
    for (const std::string& arg : tricky)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    EXPECT_EQ(spawnv(0, kShell, argv.data()), 0);
    EXPECT_EQ(RecordedArguments(), tricky);
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(SpawnTest, WaitReportsExitStatusSignalAndFailedStart)
{
    char* const exit3[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("exit 3"),
                           nullptr};
    EXPECT_EQ(spawnv(0, kShell, exit3), 3);

    char* const killed[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("kill -9 $$"),
                            nullptr};
    // The shell kills itself, so there is no exit status to return and -1 stands for it.
    EXPECT_EQ(spawnv(0, kShell, killed), -1);

    char* const missing[] = {const_cast<char*>("none"), nullptr};
    EXPECT_EQ(spawnv(0, (mFolder / "none").c_str(), missing), ENOENT);
    // With mode 1, the same failed start gives 0, so the result does not tell the caller about it.
    EXPECT_EQ(spawnv(1, (mFolder / "none").c_str(), missing), 0);
}

TEST_F(SpawnTest, SpawnWaitPassesTheListAsGiven)
{
    const std::string record = Record();
    EXPECT_EQ(JXSpawnWait(kShell, kShell, "-c", kRecordArguments, record.c_str(), "a b", "\"c\"", nullptr),
              0);
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"a b", "\"c\""}));

    EXPECT_EQ(JXSpawnWait("/bin/true", "/bin/true", nullptr), 0);
    // A list that ends at once still runs the program, whose own exit status 1 comes back.
    EXPECT_EQ(JXSpawnWait("/bin/false", nullptr), 1);
    EXPECT_EQ(JXSpawnWait(nullptr, "x", nullptr), -1);
}

TEST_F(SpawnTest, SpawnWaitRefusesMoreArgumentsThanItHolds)
{
    const char* a = "a";
    EXPECT_EQ(JXSpawnWait("/bin/true", a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a,
                          a, a, a, a, a, a, a, a, nullptr),
              0);
    // One argument more than above is refused with -1, not cut short; a run of /bin/true would
    // have given 0.
    EXPECT_EQ(JXSpawnWait("/bin/true", a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a,
                          a, a, a, a, a, a, a, a, a, nullptr),
              -1);
}
} // namespace
