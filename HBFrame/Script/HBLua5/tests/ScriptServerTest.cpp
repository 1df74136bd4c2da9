/*
 * Drives a script server inside a small framework: scripts are started from text or files, moved
 * on by explicit ticks, and judged by the globals they leave, the messages posted and whether they
 * are still alive. Commands called from Lua travel through the command server to a test
 * dispatcher, which can call back into the script server. Starting a script does not yet run its
 * code; Tick does. Messages wait in the message server until Posted delivers them to the log, so
 * the order of Tick and Posted calls decides which step a message is counted under.
 */
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"
#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// The interpreter and the command generator the server makes by class ID.
class cScriptServerTestDirector : public cJXCOMDllDirector
{
public:
    // Each cast names the interface through which the new object becomes a cIHBUnknown; the
    // pointer is handed out without a reference being added here.
    cScriptServerTestDirector()
    {
        AddCls(cHBLuaScriptServer::kInterpreterClassID,
               []() -> cIHBUnknown* { return static_cast<cIHBLua5*>(new cHBLua5); });
        AddCls(cHBLua5CommandGenerator::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIHBLua5CommandGenerator*>(new cHBLua5CommandGenerator); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A5; }
};

// "Twice" doubles its first number; "Kill" hands its number to mOnKill.
class cTwiceDispatcher : public cTestCounted<cIHBCommandDispatcher>
{
public:
    static constexpr uint32 kTwice = 0x7E570001;
    static constexpr uint32 kKill = 0x7E570002;
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Reads the first parameter and, for kTwice, writes the result under the same ID, so 21 comes
    // back as 42. kKill sets no result. Status 0 is stored in the output set as well as returned;
    // a script sees a status as the first result of its call.
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override
    {
        const uint32 first = in->GetFirstParameterID();
        if (id == kKill)
            mOnKill(int((*in)[first].AsFloat64()));
        else
            out->SetParameter(first, cJXVariant((*in)[first].AsFloat64() * 2));
        out->SetStatusParameterValue(0);
        return 0;
    }
    // Must be set before a script calls Kill: calling an empty std::function throws. SetUp fills
    // it before the script server starts.
    std::function<void(int)> mOnKill;
};

// One message as plain values, so that whole lists can be compared with ==. data2 is set to 0 when
// hasData2 is false, which keeps such messages comparable.
struct PostedMessage
{
    uint32 type;
    uint64 data1;
    bool hasData2;
    uint64 data2;
    bool operator==(const PostedMessage&) const = default;
};

class cScriptMessageLog : public cTestCounted<cIHBMessageTarget2>
{
public:
    // The cast is unchecked, so the log may be registered only for message types that are sent as
    // cIHBMessage2Standard.
    bool DoMessage(cIHBMessage2* message) override
    {
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        mMessages.push_back({standard->GetType(), standard->GetData1(), standard->GetHasData2(),
                             standard->GetHasData2() ? standard->GetData2() : 0});
        return true;
    }
    std::vector<PostedMessage> mMessages;
};

class ScriptServerTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // The initializer runs once per process although SetUp runs for every test, so the
        // director is added a single time. The director is static too, because its address stays
        // in use after SetUp returns.
        static const bool sDirectorAdded = []
        {
            static cScriptServerTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sDirectorAdded;
        mRegistry = mFramework->GetCOMObject();
        ASSERT_TRUE(mRegistry->RealInit());
        // The message server, the commands and the log are all in place before the script server
        // starts last, so its scripts find the commands and its messages find a listener.
        ASSERT_TRUE(mFramework.Start(mMessages));
        mCommands->SetCommandDispatcher(&mDispatcher);
        ASSERT_TRUE(mFramework.Start(mCommands));
        mCommands->RegisterCommand(cTwiceDispatcher::kTwice, "Twice", nullptr);
        mCommands->RegisterCommand(cTwiceDispatcher::kKill, "Kill", nullptr);
        mDispatcher.mOnKill = [this](int id) { mServer->KillScript(id); };
        for (uint32 type :
             {cIHBLuaScriptServer::kMsgScriptStarted, cIHBLuaScriptServer::kMsgScriptEnded,
              cIHBLuaScriptServer::kMsgScriptPaused, cIHBLuaScriptServer::kMsgBreakpointsChanged})
            mMessages->AddNotification(&mLog, type);
        ASSERT_TRUE(mFramework.Start(mServer));
    }
    void TearDown() override
    {
        // Undoes SetUp from the other end: the log stops listening before the script server shuts
        // down, the registry goes after the server, and the folder goes last.
        for (uint32 type :
             {cIHBLuaScriptServer::kMsgScriptStarted, cIHBLuaScriptServer::kMsgScriptEnded,
              cIHBLuaScriptServer::kMsgScriptPaused, cIHBLuaScriptServer::kMsgBreakpointsChanged})
            mMessages->RemoveNotification(&mLog, type);
        mServer->Shutdown();
        mRegistry->RealShutdown();
        TempFolder::TearDown();
    }

    // Gives the ID of the new script, or -1 when the source does not compile.
    int Run(const char* source, const char* path = "test.lua", const char* arguments = "")
    {
        return mServer->RunScriptString(cJXString(source), cJXString(path), cJXString(arguments));
    }
    // Ticks the script server alone; messages posted meanwhile stay queued until Posted is called.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            mServer->OnTick(0);
    }
    // The messages posted since the last call.
    std::vector<PostedMessage> Posted()
    {
        // This tick delivers the queued messages to mLog, and the exchange then empties the log. A
        // bare call to Posted therefore serves to drop everything sent so far.
        mMessages->OnTick(0);
        return std::exchange(mLog.mMessages, {});
    }
    // The global as "tostring" gives it.
    std::string Global(const std::string& name)
    {
        cIHBLua5Thread& main = *mServer->GetLua()->AsIHBLua5Thread();
        // The function is pushed before its argument; Call replaces both with one result, and the
        // Pop after reading it leaves the main thread's stack as it was.
        main.GetGlobal("tostring");
        main.GetGlobal(name.c_str());
        main.Call(1, 1);
        std::string text = main.ToString(-1);
        main.Pop(1);
        return text;
    }
    bool Alive(int id)
    {
        // With every output null the call is a plain check that the ID is known.
        return mServer->GetScriptInfo(id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // Before the framework: its services hold them until it goes.
    cTwiceDispatcher mDispatcher;
    cScriptMessageLog mLog;
    TestFramework mFramework;
    cIHBCOM* mRegistry = nullptr;
    cHBMessageServer2* mMessages = new cHBMessageServer2;
    cHBCommandServer* mCommands = new cHBCommandServer;
    cHBLuaScriptServer* mServer = new cHBLuaScriptServer;
};

// Two scripts with the same label must not overwrite each other's chunk, so the global that holds
// it ends in a number: 1 for the first, 2 for the second. Before the tick both chunks exist but
// "runs" is still nil; one tick then runs both to their end.
TEST_F(ScriptServerTest, StartsEachScriptOnTheNextTickUnderItsOwnChunkLabel)
{
    const int first = Run("runs = (runs or 0) + 1", "label");
    const int second = Run("runs = (runs or 0) + 1", "label");
    EXPECT_GE(first, 1);
    EXPECT_GT(second, first);
    EXPECT_EQ(mServer->GetLastCreatedScriptID(), second);
    EXPECT_EQ(Global("runs"), "nil");
    // The nine characters are "function:"; the address that follows differs from run to run and is
    // left out.
    EXPECT_EQ(Global("Main - \"label\" - 1").substr(0, 9), "function:");
    EXPECT_EQ(Global("Main - \"label\" - 2").substr(0, 9), "function:");
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0x6BA990D8, uint64(first), true, 0},
                                                    {0x6BA990D8, uint64(second), true, 0}}));

    Tick();
    EXPECT_EQ(Global("runs"), "2");
    EXPECT_FALSE(Alive(first));
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0xCBA990D3, uint64(first), false, 0},
                                                    {0xCBA990D3, uint64(second), false, 0}}));
    // Source that does not compile gets no ID and posts nothing.
    EXPECT_EQ(Run("this is not lua"), -1);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ScriptServerTest, EachScriptReadsItsOwnArgumentsThroughArg)
{
    // The argument text splits into four words. arg[0] is the path, so arg.count is 4 + 1 = 5 and
    // arg[4] is "x". A switch without a value reads as true, "-level:3" as "3", and "/name:" with
    // nothing after the colon as an empty string.
    Run("fast, level, name, x = arg.fast, arg.level, arg.name, arg.x\n"
        "first, fourth, path, count = arg[1], arg[4], arg[0], arg.count",
        "args.lua", "-fast -level:3 /name: x");
    // Here "--" does not show up as an argument, and the quotes keep "a b" together: the count is
    // 2, for the path and that one word. arg.fast is nil because the other script's arguments are
    // not shared, although both run in the same tick.
    Run("other = arg.count .. ' ' .. tostring(arg.fast) .. ' ' .. arg[1]", "other.lua", "-- \"a b\"");
    Tick();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fast", "true"}, {"level", "3"},       {"name", ""},   {"x", "true"},         {"first", "-fast"},
        {"fourth", "x"},  {"path", "args.lua"}, {"count", "5"}, {"other", "2 nil a b"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Global(name), value) << name;
    EXPECT_EQ(Global("arg.count"), "nil") << "the main thread has no arguments";
}

TEST_F(ScriptServerTest, AutoYieldStepsEachNewLineOnceAndRunsOneLineLoopsThrough)
{
    const int steps = Run("t = ''\n"
                          "for i = 1, 2 do\n"
                          "  t = t .. 'a'\n"
                          "  t = t .. 'b'\n"
                          "end\n"
                          "for i = 1, 3 do t = t .. 'c' end\n"
                          "t = t .. 'z'\n");
    // This can come after Run because no line is executed before the first Tick.
    ASSERT_TRUE(mServer->SetScriptAutoYieldEnabled(steps, true));
    EXPECT_TRUE(mServer->GetScriptAutoYieldEnabled(steps));
    std::vector<std::string> seen;
    // The limit of 50 ends the test if the script should never finish; the expected run takes 11
    // ticks.
    for (int tick = 0; tick < 50 && Alive(steps); ++tick)
    {
        Tick();
        seen.push_back(Global("t"));
    }
    // One line a tick: the loop's lines (2, 3, 4) once per pass, the
    // one-line loop in a single tick.
    EXPECT_EQ(seen, (std::vector<std::string>{"nil", "", "", "a", "ab", "ab", "aba", "abab", "abab",
                                              "ababccc", "ababcccz"}));
    EXPECT_FALSE(Alive(steps));
    // The script has ended, so its ID is no longer accepted.
    EXPECT_FALSE(mServer->SetScriptAutoYieldEnabled(steps, true));

    // Lines under a host function (here pcall) run on: Lua cannot yield there.
    const int guarded = Run("ok = pcall(function()\n"
                            "  inner = 1\n"
                            "end)\n");
    mServer->SetScriptAutoYieldEnabled(guarded, true);
    Tick(5);
    EXPECT_FALSE(Alive(guarded));
    EXPECT_EQ(Global("ok") + " " + Global("inner"), "true 1");
}

TEST_F(ScriptServerTest, ABreakpointHoldsTheScriptEvenWhenDisabledUntilItIsRemoved)
{
    const int id = Run("a = 1\nb = 2\n", "Walk.lua");
    mServer->SetScriptAutoYieldEnabled(id, true);
    Tick();
    // No breakpoint exists yet: setting the enabled state creates one, here already disabled. File
    // names match whatever their case, so "walk.LUA" finds the script started as "Walk.lua".
    EXPECT_TRUE(mServer->SetBreakpointEnabled(id, cJXString("walk.LUA"), 1, false));
    Posted();
    Tick(3);
    EXPECT_EQ(Global("a"), "nil");
    EXPECT_TRUE(mServer->GetBreakpointExists(id, cJXString("WALK.lua"), 1));
    EXPECT_FALSE(mServer->GetBreakpointEnabled(id, cJXString("walk.lua"), 1));

    EXPECT_TRUE(mServer->ToggleBreakpointExists(id, cJXString("walk.lua"), 1));
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0x8BD13EE2, uint64(id), false, 0}}));
    Tick();
    EXPECT_EQ(Global("a"), "1");
    EXPECT_FALSE(mServer->ToggleBreakpointExists(id + 100, cJXString("walk.lua"), 1));
}

// Without auto-yield a script stops only where it yields by itself; a
// breakpoint on the line it stands on then holds it there.
TEST_F(ScriptServerTest, ABreakpointHoldsAScriptThatYieldsByItselfOnTheLineItStandsOn)
{
    const int id = Run("a = 1\n"
                       "coroutine.yield()\n"
                       "b = 2\n"
                       "coroutine.yield()\n"
                       "c = 3\n",
                       "walk.lua");
    EXPECT_FALSE(mServer->GetScriptAutoYieldEnabled(id));
    Tick();
    EXPECT_EQ(Global("a"), "1");
    EXPECT_TRUE(mServer->SetBreakpointExists(id, cJXString("walk.lua"), 2, false));
    Tick(3);
    EXPECT_EQ(Global("b"), "nil") << "held on line 2";

    // A breakpoint elsewhere does not hold it.
    EXPECT_TRUE(mServer->ToggleBreakpointExists(id, cJXString("walk.lua"), 2));
    EXPECT_TRUE(mServer->SetBreakpointExists(id, cJXString("walk.lua"), 5, false));
    Tick();
    EXPECT_EQ(Global("b"), "2");
    EXPECT_EQ(Global("c"), "nil");
    Tick();
    EXPECT_EQ(Global("c"), "3");
    EXPECT_FALSE(Alive(id));
}

TEST_F(ScriptServerTest, BreakpointOperationsAddRemoveAndReportOnlyChanges)
{
    const int id = Run("coroutine.yield()", "walk.lua");
    const cJXString file("walk.lua");
    Posted();
    EXPECT_TRUE(mServer->SetBreakpointExists(id, file, 4, false));
    EXPECT_TRUE(mServer->SetBreakpointExists(id, file, 4, false));
    EXPECT_TRUE(mServer->SetBreakpointCondition(id, file, 4, cJXString("x > 1")));
    EXPECT_TRUE(mServer->SetBreakpointCondition(id, file, 4, cJXString("x > 1")));
    EXPECT_TRUE(mServer->SetBreakpointEnabled(id, file, 9, true));
    EXPECT_EQ(Posted().size(), 3u) << "added, condition changed, added";

    cJXString condition("stale");
    EXPECT_TRUE(mServer->GetBreakpointCondition(id, cJXString("WALK.LUA"), 4, condition));
    EXPECT_STREQ(condition.ToChar(), "x > 1");
    // The string still holds "x > 1" from the call before; a failed query must empty it.
    EXPECT_FALSE(mServer->GetBreakpointCondition(id, file, 5, condition));
    EXPECT_STREQ(condition.ToChar(), "");

    cIHBLuaScriptServer::BreakpointList entries(1);
    EXPECT_TRUE(mServer->GetBreakpointEntryList(id, file, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().mScriptID, id);
    EXPECT_EQ(entries.front().mLine, 4);
    EXPECT_EQ(entries.back().mLine, 9);

    EXPECT_TRUE(mServer->SetBreakpointExists(id, file, 4, true));
    EXPECT_TRUE(mServer->SetBreakpointExists(id, file, 4, true));
    EXPECT_EQ(Posted().size(), 1u);
    EXPECT_FALSE(mServer->GetBreakpointExists(id, file, 4));
    // A query for an unknown script returns false and also clears the list, which held two
    // entries.
    EXPECT_FALSE(mServer->GetBreakpointEntryList(id + 100, file, entries));
    EXPECT_TRUE(entries.empty());
}

// Pauses are counted, and a script runs only when its count is back at 0 or below. Two pauses and
// one resume leave 1, so the tick does not run it.
TEST_F(ScriptServerTest, PausesCountAndOnlyTheFirstPauseAndLastResumeAreAnnounced)
{
    const int id = Run("ran = true");
    Posted();
    EXPECT_EQ(mServer->PauseScript(id), 1);
    EXPECT_EQ(mServer->PauseScript(id), 2);
    EXPECT_EQ(mServer->ResumeScript(id), 1);
    Tick();
    EXPECT_EQ(Global("ran"), "nil");
    // Starts at -1 so that a 0 written by GetScriptInfo can be told from no answer at all.
    int resumes = -1;
    mServer->GetScriptInfo(id, nullptr, nullptr, nullptr, nullptr, &resumes, nullptr);
    EXPECT_EQ(resumes, 0);
    // Two pauses gave one message, with data2 1; the resume that brings the count to 0 gives one
    // with data2 0.
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0xEBAAF9BE, uint64(id), true, 1}}));

    EXPECT_EQ(mServer->ResumeScript(id), 0);
    // The count may go below 0, and such an early resume uses up the next pause: -1 and then 0.
    // Neither step posts a message.
    EXPECT_EQ(mServer->ResumeScript(id), -1);
    EXPECT_EQ(mServer->PauseScript(id), 0);
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0xEBAAF9BE, uint64(id), true, 0}}));
    // For kAllScripts the answer is 1 both times, although this script's own count goes to 1 and
    // then back to 0.
    EXPECT_EQ(mServer->PauseScript(cIHBLuaScriptServer::kAllScripts), 1);
    EXPECT_EQ(mServer->ResumeScript(cIHBLuaScriptServer::kAllScripts), 1);
    // An unknown ID gives 0, the same value as a pause that only cancels a resume.
    EXPECT_EQ(mServer->PauseScript(id + 100), 0);
    Tick();
    EXPECT_EQ(Global("ran"), "true");
}

TEST_F(ScriptServerTest, KillingEndsAScriptAndDropsAThreadDestroyedElsewhere)
{
    const int waiting = Run("while true do coroutine.yield() end");
    const int victim = Run("while true do coroutine.yield() end");
    Tick();
    Posted();
    EXPECT_TRUE(mServer->KillScript(waiting));
    EXPECT_FALSE(mServer->KillScript(waiting));
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0xCBA990D3, uint64(waiting), false, 0}}));

    // A script's ID is also the ID of its Lua thread, so the thread can be destroyed without the
    // server being told. The next tick finds it gone, drops the script and posts the same message
    // as a kill.
    ASSERT_TRUE(mServer->GetLua()->DestroyThread(victim));
    Tick();
    EXPECT_FALSE(Alive(victim));
    EXPECT_EQ(Posted(), (std::vector<PostedMessage>{{0xCBA990D3, uint64(victim), false, 0}}));
}

// The killer was started first and so runs first. Its command passes through the command server
// and mOnKill into KillScript while OnTick is still going through the scripts, so the server must
// bear having its next script removed at that point.
TEST_F(ScriptServerTest, AScriptMayKillTheNextScriptAndStartOneDuringTheTick)
{
    const int killer = Run("vqmapp.Kill(victim)\n"
                           "coroutine.yield()\n");
    const int victim = Run("while true do coroutine.yield() end");
    cIHBLua5Thread& main = *mServer->GetLua()->AsIHBLua5Thread();
    // The victim's ID is known only after its Run, by which time the killer is already compiled,
    // so it is handed over in a global before the tick.
    main.PushNumber(victim);
    main.SetGlobal("victim");
    Tick();
    EXPECT_TRUE(Alive(killer));
    EXPECT_FALSE(Alive(victim));
    // The messages for the two starts come first, so only the last entry is compared.
    EXPECT_EQ(Posted().back(), (PostedMessage{0xCBA990D3, uint64(victim), false, 0}));
}

TEST_F(ScriptServerTest, ScriptsReachTheCommandServerThroughVqmapp)
{
    // The first result is the command's status and the values follow it.
    Run("status, doubled = vqmapp.Twice(21)");
    Tick();
    EXPECT_EQ(Global("status"), "0");
    EXPECT_EQ(Global("doubled"), "42");
}

TEST_F(ScriptServerTest, ScriptFilesOverTheLimitOrUnreadableDoNotStart)
{
    // "fits = true --" has 14 characters, so the file is exactly as long as the limit. "large =
    // true --" has 15 and makes its file one byte too long. The filler sits in a comment, so both
    // are valid Lua.
    WriteBytes("fits.lua", "fits = true --" + std::string(kHBLua5MaxScriptBytes - 14, 'x'));
    WriteBytes("large.lua", "large = true --" + std::string(kHBLua5MaxScriptBytes - 14, 'x'));
    EXPECT_GT(mServer->RunScriptFile(JXPath("fits.lua"), cJXString("")), 0);
    // A file that cannot be read or is too long gives 0, whereas source that fails to compile
    // gives -1.
    EXPECT_EQ(mServer->RunScriptFile(JXPath("large.lua"), cJXString("")), 0);
    EXPECT_EQ(mServer->RunScriptFile(JXPath("absent.lua"), cJXString("")), 0);
    Tick();
    EXPECT_EQ(Global("fits"), "true");
    EXPECT_EQ(Global("large"), "nil");
    // For a file the label is its name without folder and extension.
    EXPECT_EQ(Global("Main - \"fits\" - 1").substr(0, 9), "function:");
}
} // namespace
