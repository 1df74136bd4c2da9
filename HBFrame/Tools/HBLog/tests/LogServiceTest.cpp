/*
 * Exercises the log service by what its back ends write: tests set thresholds, log lines and
 * compare the text caught by in-memory streams. The LogService fixture supplies a running service
 * without back ends, and AddCapture hangs a stream on it; tests of the switches, of start and stop
 * and of the framework build a service of their own. Main-thread lines can be checked as soon as
 * the call returns. Lines from a worker reach a stream after OnTick or the framework's OnIdle, so
 * those tests join the worker, check or log on the main thread, and then tick.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cDefaultOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace nHBLog;

namespace
{
// Keeps every text written, one entry per write.
class cCaptureStream : public cJXTextOStream
{
public:
    void Flush() override { ++mFlushes; }
    bool SetJXCharStr(const char* text) override
    {
        mWrites.emplace_back(text);
        return true;
    }
    // The bytes are taken by count, so a piece of a line needs no terminating zero.
    bool SetVoid(const void* bytes, uint32 count) override
    {
        mWrites.emplace_back(static_cast<const char*>(bytes), count);
        return true;
    }
    bool GetError() const override { return false; }

    // Joins the writes, for checks that don't depend on how a line was split over calls.
    std::string All() const
    {
        std::string all;
        for (const std::string& write : mWrites)
            all += write;
        return all;
    }

    std::vector<std::string> mWrites;
    // Counted so that a test can require one flush a line.
    int mFlushes = 0;
};

// Logs once more into the service from inside its own Output, as many times
// as it is called.
class cEchoBackEnd : public cOutputBackEnd
{
public:
    explicit cEchoBackEnd(cService& service) : mService(service) {}
    void Output(const char* group, int, const char* text) override
    {
        mLines.push_back(std::string(group) + ": " + text);
        // The text goes in as an argument, so percent signs in it stay plain. Every echo asks for
        // a further one; what ends the chain is the service's nesting limit.
        mService.Output(group, "echo of %s", text);
    }

    cService& mService;
    std::vector<std::string> mLines;
};

struct LogService : ::testing::Test
{
    LogService()
    {
        // The service is a plain member, not made with new. This reference is not given back, so a
        // balanced AddRef and Release elsewhere can't take the count to zero and have the member
        // deleted.
        service.AddRef();
        service.Init();
        // Clears out any back ends that Init registered, so that output comes from those the test
        // adds.
        service.RemoveAllOutputBackEnds();
    }
    // This body runs before the members are destroyed, so the service shuts down while the streams
    // still hold their references. Of the two members, streams goes first, being declared last.
    ~LogService() override { service.Shutdown(); }

    // A stream back end registered under name; the fixture keeps the stream.
    cCaptureStream& AddCapture(const char* name, bool timestamps = false)
    {
        auto* stream = new cCaptureStream;
        // The fixture takes its reference before the service sees the stream. The returned
        // reference therefore stays valid even if the registration is refused or the back end is
        // removed later.
        streams.emplace_back(stream);
        EXPECT_TRUE(service.AddOutputStream(name, stream, timestamps, nullptr));
        return *stream;
    }
    int Threshold(const char* backEnd, const char* group)
    {
        cJXAutoRefCount<cIOutputBackEnd> found;
        EXPECT_TRUE(
            service.GetOutputBackEnd(backEnd, reinterpret_cast<cIOutputBackEnd**>(found.AsPPVoidParam())));
        // No test expects -100, so a failed lookup also shows up as a wrong threshold instead of a
        // null dereference.
        return found ? found->GetOutputLevel(group) : -100;
    }

    cService service;
    std::vector<cJXAutoRefCount<cIHBOStream>> streams;
};
} // namespace

TEST(LogLevels, TextsConvertOnBothScales)
{
    // A line is written when its level is below the threshold. A log level includes the named
    // level and a filter level shuts it out, so "errors", level 1, gives 2 and 1. Numbers mean the
    // same on both scales: the leading digits plus one, so "12abc" gives 13, and a number too
    // large stops at 0x7FFFFFFF. Null, empty, negative and unknown texts give -1.
    const struct
    {
        const char* text;
        int32 log;
        int32 filter;
    } cases[] = {
        {"none", 0, 0x7FFFFFFF},
        {"ALL", 0x7FFFFFFF, 0},
        {"errors", 2, 1},
        {"Warnings", 4, 3},
        {"debug", 8, 7},
        {"3", 4, 4},
        {"12abc", 13, 13},
        {"99999999999", 0x7FFFFFFF, 0x7FFFFFFF},
        {"", -1, -1},
        {nullptr, -1, -1},
        {"loud", -1, -1},
        {"-3", -1, -1},
    };
    for (const auto& c : cases)
    {
        const char* shown = c.text ? c.text : "(null)";
        EXPECT_EQ(LogLevelFromString(c.text), c.log) << shown;
        EXPECT_EQ(FilterLevelFromString(c.text), c.filter) << shown;
    }
}

TEST(LogLevels, ThresholdsNameThemselvesOnBothScales)
{
    // A threshold between two names takes the lower name with "Plus": as a filter level, 2 lies
    // between errors at 1 and warnings at 3, and as a log level, 7 lies between info at 6 and
    // debug at 8. Values outside the names give the same "invalid filter level" text on both
    // scales.
    const struct
    {
        int32 threshold;
        const char* log;
        const char* filter;
    } cases[] = {
        {0, "none", "all"},
        {0x7FFFFFFF, "all", "none"},
        {1, "invalid filter level", "errors"},
        {2, "errors", "errorsPlus"},
        {7, "infoPlus", "debug"},
        {8, "debug", "invalid filter level"},
        {-1, "invalid filter level", "invalid filter level"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(StringFromLogLevel(c.threshold), c.log) << c.threshold;
        EXPECT_STREQ(StringFromFilterLevel(c.threshold), c.filter) << c.threshold;
    }
}

TEST_F(LogService, SwitchesSetThresholdsForAllGroupsAndForOne)
{
    // A level for all groups also replaces a group's own: G=debug alone would give 7, but the
    // errors level after it leaves G at 2. Empty parts between colons are skipped, and switch and
    // group names ignore case. An unknown word is not skipped; it sets -1, which is below even
    // level 0.
    const struct
    {
        const char* commandLine;
        int32 other;
        int32 groupG;
    } cases[] = {
        {"game", 0x7FFFFFFF, 0x7FFFFFFF},
        {"game -filterLevel:warnings", 3, 3},
        {"game -logLevel:none:G=all", 0, 0x7FFFFFFF},
        {"game -filterLevel:all", 0, 0},
        {"game -filterLevel:none -logLevel:all", 0x7FFFFFFF, 0x7FFFFFFF},
        {"game -LOGLEVEL:errors", 2, 2},
        {"game -logLevel:3", 4, 4},
        {"game -logLevel::g=info::", 0x7FFFFFFF, 6},
        {"game -filterLevel:G=debug -logLevel:errors", 2, 2},
        {"game -logLevel:bogus", -1, -1},
    };
    for (const auto& c : cases)
    {
        // A service for each case, as thresholds set by one command line would otherwise carry
        // over into the next.
        cService fresh;
        fresh.AddRef();
        fresh.Init();
        // Applied before the back end exists, so the values read below also show that the service
        // remembers its thresholds and hands them to a back end added later.
        fresh.ApplyLevelSwitches(cJXCmdLine(c.commandLine));
        auto* stream = new cCaptureStream;
        cJXAutoRefCount<cIHBOStream> keep(stream);
        cJXAutoRefCount<cIOutputBackEnd> backEnd;
        ASSERT_TRUE(fresh.AddOutputStream("file", stream, false,
                                          reinterpret_cast<cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
        EXPECT_EQ(backEnd->GetOutputLevel("other"), c.other) << c.commandLine;
        EXPECT_EQ(backEnd->GetOutputLevel("G"), c.groupG) << c.commandLine;
        fresh.Shutdown();
    }
}

TEST_F(LogService, BackEndWritesOnlyLinesBelowItsThreshold)
{
    cCaptureStream& stream = AddCapture("file");
    // The filter level "warnings" is 3, so levels 0 to 2 pass and 3 up to debug are dropped.
    service.SetOutputLevel(nullptr, nullptr, FilterLevelFromString("warnings"));
    for (int level = 0; level <= kLevelDebug; ++level)
        service.OutputLevel("Sim", level, "level %d\n", level);
    service.Output("Sim", "plain\n");
    EXPECT_EQ(stream.All(), "Sim: level 0\nSim: level 1\nSim: level 2\nSim: plain\n");
    // A short line goes out as one write, with its group prefix included.
    EXPECT_EQ(stream.mWrites.size(), 4u);
    EXPECT_EQ(stream.mFlushes, 4);
}

TEST_F(LogService, GroupThresholdsIgnoreCaseAndReachLaterBackEnds)
{
    // Set while no back end is registered; the one added next must start with it.
    service.SetOutputLevel(nullptr, "Sound", 0);
    cCaptureStream& stream = AddCapture("file");
    EXPECT_EQ(Threshold("file", "SOUND"), 0);
    service.SetOutputLevel(nullptr, "sound", 5);
    EXPECT_EQ(Threshold("file", "Sound"), 5);
    // Naming a back end sets the threshold there alone, and its group lookup ignores case as well.
    service.SetOutputLevel("file", "Net", 1);
    EXPECT_EQ(Threshold("file", "net"), 1);

    // Sound stands at 5 and Net at 1. Info is level 5 and errors is level 1, neither of them below
    // its threshold, while warnings at 3 passes.
    service.OutputLevel("SOUND", kLevelInfo, "dropped\n");
    service.OutputLevel("Sound", kLevelWarnings, "kept\n");
    service.OutputLevel("Net", kLevelErrors, "dropped\n");
    EXPECT_EQ(stream.All(), "Sound: kept\n");
    // Groups are recorded as spelled when a line is logged, even a dropped one. The spelling
    // "sound" was used just to set a threshold, so it is absent.
    EXPECT_EQ(service.GroupList(), (cIService::NameSet{"Net", "SOUND", "Sound"}));
}

// A filtered line's decision is remembered per group: every way a threshold
// or the back ends can change must make the next line of that group count.
TEST_F(LogService, FilteredGroupsFollowEveryLaterChange)
{
    cCaptureStream& stream = AddCapture("file");
    auto* verbose = new cCaptureStream;
    cJXAutoRefCount<cIHBOStream> keepVerbose(verbose);
    service.SetOutputLevel(nullptr, nullptr, LogLevelFromString("errors"));
    // Logs the same line twice, so that the second call meets whatever the first one left
    // remembered. A result of 2 means that one of the two streams wrote both lines.
    const auto writes = [&](const char* group)
    {
        const size_t before = stream.mWrites.size() + verbose->mWrites.size();
        service.OutputLevel(group, kLevelDebug, "debug\n");
        service.OutputLevel(group, kLevelDebug, "debug\n");
        return stream.mWrites.size() + verbose->mWrites.size() - before;
    };
    EXPECT_EQ(writes("Sim"), 0u);

    cJXAutoRefCount<cIOutputBackEnd> backEnd;
    ASSERT_TRUE(
        service.GetOutputBackEnd("file", reinterpret_cast<cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
    backEnd->SetOutputLevel("Sim", kThresholdAll);
    EXPECT_EQ(writes("Sim"), 2u) << "a back end's own threshold";
    // A null group sets the back end's default and also overrides the level given to Sim above.
    backEnd->SetOutputLevel(nullptr, LogLevelFromString("errors"));
    EXPECT_EQ(writes("Sim"), 0u);

    cJXAutoRefCount<cIOutputBackEnd> added;
    ASSERT_TRUE(service.AddOutputStream("verbose", verbose, false,
                                        reinterpret_cast<cIOutputBackEnd**>(added.AsPPVoidParam())));
    // The file back end still stands at errors, so both writes counted next come from the new one.
    added->SetOutputLevel(nullptr, kThresholdAll);
    EXPECT_EQ(writes("Sim"), 2u) << "a back end added";
    EXPECT_TRUE(service.RemoveOutputBackEnd("verbose"));
    EXPECT_EQ(writes("Sim"), 0u) << "a back end removed";
    service.SetOutputLevel(nullptr, "Sim", kThresholdAll);
    EXPECT_EQ(writes("Sim"), 2u) << "a service-wide group threshold";
}

// Group names that can change in place are never known by address alone.
TEST_F(LogService, GroupNamesInWritableMemoryAreEachRecorded)
{
    cCaptureStream& stream = AddCapture("file");
    service.SetOutputLevel(nullptr, nullptr, LogLevelFromString("errors"));
    service.SetOutputLevel(nullptr, "Loud", kThresholdAll);
    // One buffer holds both names in turn, so the address stays the same while the group changes.
    // A decision remembered by address would drop the second line as belonging to Quiet.
    char group[8] = "Quiet";
    service.OutputLevel(group, kLevelDebug, "dropped\n");
    std::snprintf(group, sizeof group, "Loud");
    service.OutputLevel(group, kLevelDebug, "kept\n");
    EXPECT_EQ(stream.All(), "Loud: kept\n");
    EXPECT_EQ(service.GroupList(), (cIService::NameSet{"Loud", "Quiet"}));
}

TEST_F(LogService, BackEndNamesAreUniqueWithCase)
{
    cCaptureStream& first = AddCapture("file");
    auto* second = new cCaptureStream;
    cJXAutoRefCount<cIHBOStream> keep(second);
    // A name already taken is refused, and the refused stream must receive nothing; "File" differs
    // in case and so counts as a new name.
    EXPECT_FALSE(service.AddOutputStream("file", second, false, nullptr));
    cCaptureStream& other = AddCapture("File");
    EXPECT_EQ(service.OutputBackEndList(), (cIService::NameSet{"File", "file"}));

    service.Output("G", "line\n");
    EXPECT_EQ(first.All(), "G: line\n");
    EXPECT_EQ(other.All(), "G: line\n");
    EXPECT_TRUE(second->mWrites.empty());

    EXPECT_TRUE(service.RemoveOutputBackEnd("File"));
    // Fails although "file" is still registered, so removal compares case too.
    EXPECT_FALSE(service.RemoveOutputBackEnd("File"));
    EXPECT_FALSE(service.RemoveOutputBackEnd("absent"));
    EXPECT_EQ(service.OutputBackEndList(), cIService::NameSet{"file"});
}

TEST_F(LogService, TextIsNeverUsedAsAFormat)
{
    cCaptureStream& stream = AddCapture("file");
    // Formatting the finished text a second time would make %s and %n look for arguments that
    // don't exist.
    service.Output("G", "%s", "100%d %s %n\n");
    EXPECT_EQ(stream.All(), "G: 100%d %s %n\n");
}

TEST_F(LogService, LongLinesAreWrittenWholeInPieces)
{
    cCaptureStream& stream = AddCapture("file");
    // The prefix "G: " takes three characters, so this line comes to 3967 in total and still goes
    // out as one write.
    const std::string fits(3967 - 3, 'a');
    const std::string tooLong(5000, 'b');
    service.Output("G", "%s", fits.c_str());
    service.Output("G", "%s", tooLong.c_str());
    // One write for the first line and four for the second: three that together make up "G: ",
    // then the text whole.
    ASSERT_EQ(stream.mWrites.size(), 5u);
    EXPECT_EQ(stream.mWrites[0], "G: " + fits);
    EXPECT_EQ(stream.mWrites[4], tooLong);
    EXPECT_EQ(stream.All(), "G: " + fits + "G: " + tooLong);
}

TEST_F(LogService, TimestampsPrefixEachLine)
{
    cCaptureStream& stream = AddCapture("file", true);
    service.Output("G", "x\n");
    const std::string line = stream.All();
    // Nine characters of time, shaped 00:00:00 with a space after it, and five of "G: x\n". The
    // digits are checked by kind alone, as the clock's value changes between runs.
    ASSERT_EQ(line.size(), 9u + 5u) << line;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
    EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1) + line.substr(8), ":: G: x\n");
}

TEST_F(LogService, LinesLoggedByABackEndFollowTheCurrentLine)
{
    auto* echo = new cEchoBackEnd(service);
    cJXAutoRefCount<cIOutputBackEnd> keep(echo);
    // Registered ahead of the file back end on purpose: if an echo were dispatched at once, the
    // file would receive it before the line that caused it.
    ASSERT_TRUE(service.AddOutputBackEnd("echo", echo));
    cCaptureStream& stream = AddCapture("file");

    service.Output("G", "first\n");
    // Each echo nests one dispatch deeper; the fourth level is dropped.
    EXPECT_EQ(stream.All(), "G: first\nG: echo of first\nG: echo of echo of first\n");
    EXPECT_EQ(echo->mLines.size(), 3u);
}

TEST_F(LogService, OtherThreadsLinesWaitForTheTickInOrder)
{
    cCaptureStream& stream = AddCapture("file");
    service.SetOutputLevel(nullptr, nullptr, LogLevelFromString("warnings"));
    std::thread worker(
        [this]
        {
            // Odd lines are errors, level 1, and pass the threshold of 4; even ones are debug,
            // level 7, and are dropped. That leaves 25 of the 50.
            for (int i = 0; i < 50; ++i)
                service.OutputLevel("Worker", i % 2 ? kLevelErrors : kLevelDebug, "line %d\n", i);
        });
    worker.join();
    // The worker has ended by now, so its lines are waiting in the service and not merely late.
    EXPECT_TRUE(stream.mWrites.empty());

    service.OnTick(0);
    std::string expected;
    for (int i = 1; i < 50; i += 2)
        expected += "Worker: line " + std::to_string(i) + "\n";
    EXPECT_EQ(stream.All(), expected);
    EXPECT_EQ(stream.mWrites.size(), 25u);
}

TEST_F(LogService, LevelsSetOnAnotherThreadWhileTheMainThreadLogs)
{
    cCaptureStream& stream = AddCapture("file");
    // Set after the setter's last change, so the logging loop can't end before the final levels
    // are in place.
    std::atomic<bool> settled{false};
    std::thread setter(
        [&]
        {
            for (int i = 0; i < 300; ++i)
            {
                service.SetOutputLevel(nullptr, "Sim", i % 2 ? kThresholdNone : kThresholdAll);
                service.SetOutputLevel("file", "Net", i % 2 ? kThresholdAll : kThresholdNone);
                // A level for all groups undoes both group levels set just before, so the main
                // thread keeps meeting changed thresholds.
                service.SetOutputLevel(nullptr, nullptr, kThresholdAll);
            }
            service.SetOutputLevel(nullptr, "Sim", kThresholdNone);
            settled = true;
        });
    // Logs for as long as the levels change, and at least a few times.
    for (int i = 0; i < 50 || !settled; ++i)
    {
        service.OutputLevel("Sim", kLevelInfo, "sim\n");
        service.OutputLevel("Net", kLevelInfo, "net\n");
    }
    setter.join();
    // While the levels change, either outcome is right for a given line, so the check is that
    // whatever was written is whole and unmixed.
    for (const std::string& line : stream.mWrites)
        EXPECT_TRUE(line == "Sim: sim\n" || line == "Net: net\n") << line;

    // The levels are settled from here on: Sim was set to none last, and Net follows the level for
    // all groups.
    stream.mWrites.clear();
    service.OutputLevel("Sim", kLevelInfo, "sim\n");
    service.OutputLevel("Net", kLevelInfo, "net\n");
    EXPECT_EQ(stream.All(), "Net: net\n");
}

TEST_F(LogService, OutputOutsideTheRunningServiceIsIgnored)
{
    cService idle;
    idle.AddRef();
    auto* stream = new cCaptureStream;
    cJXAutoRefCount<cIHBOStream> keep(stream);
    // A back end may be added before Init and is kept through it, but lines logged before Init are
    // lost, not held back.
    ASSERT_TRUE(idle.AddOutputStream("file", stream, false, nullptr));
    idle.Output("G", "before init\n");
    idle.Init();
    idle.Output(nullptr, "no group\n");
    idle.Output("G", nullptr);
    idle.Output("G", "running\n");
    idle.Shutdown();
    idle.Output("G", "after shutdown\n");
    // Shutdown is final: the service neither starts again nor accepts another back end.
    EXPECT_FALSE(idle.Init());
    EXPECT_FALSE(idle.AddOutputStream("late", stream, false, nullptr));
    EXPECT_EQ(stream->All(), "G: running\n");
}

TEST_F(LogService, DumpDescribesEveryThreshold)
{
    cCaptureStream& file = AddCapture("file");
    cCaptureStream dump;
    // The stream is a local variable, so it holds a reference of its own for the same reason as
    // the fixture's service.
    dump.AddRef();
    service.DumpOutputLevels(dump);
    EXPECT_EQ(dump.All(),
              "All Backends:\n-------------\nAll unspecified groups showing all\n-------------\n"
              "Backend file:\n-------------\nAll unspecified groups showing all\n-------------\n");

    // The log level "info" is threshold 6, shown as ">= info". Being set service-wide, it appears
    // under the back end as well.
    service.SetOutputLevel(nullptr, "Sim", LogLevelFromString("info"));
    dump.mWrites.clear();
    service.DumpOutputLevels(dump);
    EXPECT_EQ(dump.All(), "All Backends:\n-------------\nAll unspecified groups showing all\n"
                          "Group 'Sim' showing >= info\n-------------\n"
                          "Backend file:\n-------------\nAll unspecified groups showing all\n"
                          "Group 'Sim' showing >= info\n-------------\n");
    // The dump goes to the stream passed in and is not logged to the back ends.
    EXPECT_TRUE(file.mWrites.empty());
}

TEST(LogServiceInFramework, ConsoleSwitchesAndTickComeFromTheFramework)
{
    TestFramework framework;
    // The levels and the console stream have to be in place before Init, since nothing in this
    // test hands them to the service directly.
    framework->SetCommandLine(cJXCmdLine("game -logLevel:none:G=all"));
    auto* console = new cCaptureStream;
    framework->SetStream(0, console);
    {
        cJXAutoRefCount<cService> service(new cService);
        ASSERT_TRUE(service->Init());
        service->Output("Other", "hidden\n");
        // The worker's line waits for the tick that OnIdle brings, so "shown", logged later on the
        // main thread, comes out first. Its group "g" passes through the switch's G=all.
        std::thread([&] { service->Output("g", "from a worker\n"); }).join();
        service->Output("G", "shown\n");
        framework->OnIdle();
        EXPECT_EQ(console->All(), "G: shown\ng: from a worker\n");
        service->Shutdown();
    }
}
