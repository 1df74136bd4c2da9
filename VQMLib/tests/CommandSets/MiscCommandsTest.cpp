/*
 * Runs script command lines through a real command server and checks the returned status and the
 * output set. The fixture starts the message, command and log services with a script server that
 * only records, then initialises the command set under test. In these tests 0 means done, 1 a wait
 * not yet met or an unknown folder, and 2 a refusal. Each Run replaces the output set, so values
 * have to be read before the next one. Two tests call the command set's static text and path
 * helpers directly.
 */
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// The wait tests spell this number out again in their command lines, so both must be changed
// together; otherwise the message sent would meet none of the waits.
constexpr uint32 kWaitedType = 0x66956816;

// The script server as far as the commands reach it: what was started and
// which scripts were told to yield at every line.
class cRecordingScriptServer : public cFakeService<cIHBLuaScriptServer>
{
public:
    bool Init() override { return cJXSystemService::Init(); }
    bool Shutdown() override { return cJXSystemService::Shutdown(); }
    cIHBLua5* GetLua() override { return nullptr; }
    // Notes the path, the arguments in square brackets and then the source text. RunScriptFile
    // below leaves out the source, so the two kinds of start can be told apart in mStarted.
    int RunScriptString(const cIHBString& source, const cIHBString& path,
                        const cIHBString& arguments) override
    {
        mStarted.push_back(std::string(path.ToChar()) + " [" + arguments.ToChar() + "] " + source.ToChar());
        return 1;
    }
    int RunScriptFile(const cIHBString& path, const cIHBString& arguments) override
    {
        mStarted.push_back(std::string(path.ToChar()) + " [" + arguments.ToChar() + "]");
        return 1;
    }
    bool KillScript(int) override { return false; }
    int PauseScript(uint32) override { return 0; }
    int ResumeScript(uint32) override { return 0; }
    bool GetBreakpointExists(uint32, const cIHBString&, int) override { return false; }
    bool SetBreakpointExists(uint32, const cIHBString&, int, bool) override { return false; }
    bool ToggleBreakpointExists(uint32, const cIHBString&, int) override { return false; }
    bool GetBreakpointEnabled(uint32, const cIHBString&, int) override { return false; }
    bool SetBreakpointEnabled(uint32, const cIHBString&, int, bool) override { return false; }
    bool GetBreakpointCondition(uint32, const cIHBString&, int, cIHBString&) override { return false; }
    bool SetBreakpointCondition(uint32, const cIHBString&, int, const cIHBString&) override { return false; }
    bool GetBreakpointEntryList(uint32, const cIHBString&, BreakpointList&) override { return false; }
    bool EnumerateScriptIDs(ScriptIDVector&) override { return false; }
    bool GetScriptInfo(int, cIHBLua5Thread**, cIHBString*, cIHBString*, int*, int*, bool*) override
    {
        return false;
    }
    // The tests set mRunning to choose the answer; -1 stands for no running script.
    int GetCurrentRunningScriptID() override { return mRunning; }
    bool GetScriptAutoYieldEnabled(int) override { return false; }
    bool SetScriptAutoYieldEnabled(int id, bool enabled) override
    {
        // Script 4 switched on is noted as "4 on".
        mAutoYield.push_back(std::to_string(id) + (enabled ? " on" : " off"));
        return true;
    }
    int GetLastCreatedScriptID() override { return -1; }

    int mRunning = -1;
    std::vector<std::string> mStarted;
    std::vector<std::string> mAutoYield;
};

class MiscCommands : public ::testing::Test
{
protected:
    // The services start in the listed order, and the command set is initialised once they run. A
    // failed assertion here makes the test framework skip the test body.
    void SetUp() override
    {
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages1, mMessages, mServer, mLog, mScripts})
            ASSERT_TRUE(mFramework.Start(service));
        ASSERT_TRUE(mCommands->Init());
    }
    // Shuts the command set down while the services are still alive, since the members are
    // destroyed later. The shutdown test has already done so itself, so a second Shutdown must do
    // no harm. The cheat manager pointer is cleared so that it does not reach the next test.
    void TearDown() override
    {
        mCommands->Shutdown();
        WL::spCCM = nullptr;
    }

    int32 Run(const std::string& line)
    {
        // A fresh set for each command keeps a value left by an earlier one from passing as the
        // new answer.
        mOutput = new cHBCommandParameterSet;
        return mServer->ExecuteCommand(line.c_str(), uint32(line.size()), mOutput);
    }
    // There is no output set before the first Run, so this may be called only after one.
    cIHBVariant& Output(uint32 id) { return (*mOutput)[id]; }
    std::string OutputText()
    {
        cJXString text;
        Output(0).GetValString(text);
        return text.ToChar();
    }
    // The references the message servers hold on the set, one per subscribed type.
    uint32 References()
    {
        // AddRef answers with the new reference counted in, so the result is one above the resting
        // count. Tests compare it with an earlier result or allow for the extra one.
        const uint32 count = mCommands->AddRef();
        mCommands->Release();
        return count;
    }
    // The tests look for the signal straight after this call, so the message has to be delivered
    // before MessageSend returns.
    void SendWaitedMessage()
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kWaitedType);
        mMessages->MessageSend(message);
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages1{new cHBMessageServer};
    cJXAutoRefCount<cHBMessageServer2> mMessages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cJXAutoRefCount<nHBLog::cService> mLog{new nHBLog::cService};
    cJXAutoRefCount<cRecordingScriptServer> mScripts{new cRecordingScriptServer};
    cJXAutoRefCount<cHBMiscCommandSystemSupport> mCommands{new cHBMiscCommandSystemSupport};
    cJXAutoRefCount<cHBCommandParameterSet> mOutput;
};

TEST_F(MiscCommands, RandomIntegersStayInTheirRangeEvenAtItsEnds)
{
    // Collects the results of 200 rolls from 1 to 6. With a fair generator the chance that one of
    // the six is missing is below 1 in 10^14, so the exact comparison after the loop does not fail
    // by bad luck.
    std::set<int32> seen;
    for (int round = 0; round < 200; ++round)
    {
        // With the ends reversed, the first one is the answer.
        ASSERT_EQ(Run("GetRandomInteger 5 3"), 0);
        ASSERT_EQ(Output(0).GetValSint32(), 5);
        ASSERT_EQ(Run("GetRandomInteger 1 6"), 0);
        seen.insert(Output(0).GetValSint32());
        ASSERT_EQ(Run("GetRandomNumber 2 2"), 0);
        const double number = Output(0).GetValFloat64();
        // Equal ends still leave a span of one for fractions: 2 and 2 give a number from 2 up to
        // but not including 3.
        ASSERT_TRUE(number >= 2.0 && number < 3.0) << number;
    }
    EXPECT_EQ(seen, (std::set<int32>{1, 2, 3, 4, 5, 6}));

    cJXRandom random(0);
    for (int round = 0; round < 50; ++round)
    {
        EXPECT_EQ(cHBMiscCommandSystemSupport::RandomIntegerInRange(random, INT_MAX, INT_MAX), INT_MAX);
        EXPECT_EQ(cHBMiscCommandSystemSupport::RandomIntegerInRange(random, INT_MAX, 0), INT_MAX);
        // The full range has 2^32 values, a count that does not fit in 32 bits. Any int32 is a
        // right answer, so the result is merely printed if the check on top fails.
        const int32 any = cHBMiscCommandSystemSupport::RandomIntegerInRange(random, INT_MIN, INT_MAX);
        const int32 top = cHBMiscCommandSystemSupport::RandomIntegerInRange(random, INT_MAX - 1, INT_MAX);
        EXPECT_TRUE(top == INT_MAX - 1 || top == INT_MAX) << top << " " << any;
    }
}

TEST_F(MiscCommands, AWaitIsMetOnceByAMessageAndThenLetsTheTypeGo)
{
    // The resting count, which must come back whenever no subscription is left.
    const uint32 idle = References();
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 month"), 1);
    // The same name again joins the wait already there, while "other" below is a second wait on
    // the same type.
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 month"), 1);
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 other"), 1);
    EXPECT_GT(References(), idle);
    SendWaitedMessage();
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 month"), 0);
    // At this point "other" is met but not collected, and that alone does not keep the type
    // subscribed.
    EXPECT_EQ(References(), idle) << "nobody waits any more";
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 other"), 0) << "each name collects its own signal";
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 month"), 1) << "a signal is collected once";

    // The last collection attempt above found no signal and so began a new wait, which has to be
    // cancelled before the count can return to idle.
    EXPECT_EQ(Run("CancelWaitForMessage2 0x66956816 month"), 0);
    EXPECT_EQ(References(), idle);
    SendWaitedMessage();
    EXPECT_EQ(Run("WaitForMessage2 0x66956816 month"), 1) << "a cancelled wait is not met later";
    // Asking in the line before started yet another wait; it is removed so that the type 0 check
    // begins from idle.
    EXPECT_EQ(Run("CancelWaitForMessage2 0x66956816 month"), 0);
    EXPECT_EQ(Run("WaitForMessage2 0 month"), 0) << "type 0 is no wait";
    EXPECT_EQ(References(), idle);
}

TEST_F(MiscCommands, ShutdownLetsGoOfWaitedTypes)
{
    ASSERT_EQ(Run("WaitForMessage2 0x1234 a"), 1);
    // One wait stays unmet and the other is met but never collected, so Shutdown has to release
    // both kinds.
    ASSERT_EQ(Run("WaitForMessage2 0x66956816 a"), 1);
    SendWaitedMessage();
    mCommands->Shutdown();
    // Only this test's own reference and the one References takes are left.
    EXPECT_EQ(References(), 2u) << "a met but uncollected wait still subscribes its type";
}

TEST_F(MiscCommands, ArgumentTextsSkipEmptyOnesAndQuoteThoseWithBlanks)
{
    // Each case pairs the parameters after the script name with the text expected from them. A
    // text already in quotes is not quoted twice, a tab counts as a blank, and a lone quote mark
    // passes through as it is.
    const struct
    {
        std::vector<const char*> parameters;
        const char* text;
    } cases[] = {{{"x", "", "a b"}, "x \"a b\""},
                 {{"\"a b\"", "tab\there"}, "\"a b\" \"tab\there\""},
                 {{"", ""}, ""},
                 {{"\"", "-fast"}, "\" -fast"}};
    for (const auto& each : cases)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
        // Parameter 0 is the script itself. The conversion starts at 1, so its name must not turn
        // up in the text.
        in->SetParameter(0, cJXVariant(cJXString("script.lua")));
        for (const char* parameter : each.parameters)
            in->AppendParameter(cJXVariant(cJXString(parameter)));
        cJXString text;
        cHBMiscCommandSystemSupport::ConvertCommandParametersToArgumentString(*in, 1, text);
        EXPECT_STREQ(text.ToChar(), each.text);
    }
}

// The helper is static and needs no services, hence no fixture. A null result means refusal. A
// part that is exactly ".." is refused even where the path would end inside the folder, as in
// "a/..", and a backslash separates parts too; "..log" is an ordinary name and is accepted.
TEST(MiscCommandPaths, ScriptPathsStayInsideTheirFolder)
{
    const struct
    {
        const char* path;
        const char* resolved;
    } cases[] = {{"logs/run.log", "/data/logs/run.log"},
                 {"run.log", "/data/run.log"},
                 {"", nullptr},
                 {"/tmp/run.log", nullptr},
                 {"../run.log", nullptr},
                 {"logs/../../run.log", nullptr},
                 {"logs\\..\\run.log", nullptr},
                 {"..", nullptr},
                 {"a/..", nullptr},
                 {"..log", "/data/..log"}};
    for (const auto& each : cases)
    {
        cJXString resolved;
        const bool accepted = cHBMiscCommandSystemSupport::ResolvePathInFolder(cJXString(each.path),
                                                                               cJXString("/data"), resolved);
        EXPECT_EQ(accepted, each.resolved != nullptr) << each.path;
        // A path accepted by mistake has already failed the check above; the guard keeps its null
        // text out of the comparison.
        if (accepted && each.resolved)
        {
            EXPECT_STREQ(resolved.ToChar(), each.resolved) << each.path;
        }
    }
}

TEST_F(MiscCommands, FilesFromScriptsAreRefusedOutsideTheUserFolder)
{
    const std::filesystem::path outside = std::filesystem::temp_directory_path() / "qm-script-outside.log";
    // Removes a leftover from an earlier run, which would otherwise fail the check that the
    // refused commands wrote nothing.
    std::filesystem::remove(outside);
    EXPECT_EQ(Run("CreateHBLog " + outside.string() + " all"), 2);
    EXPECT_EQ(Run("CreateHBLog ../outside.log all"), 2);
    EXPECT_EQ(Run("TakeSnapshot " + outside.string() + " 0 0 4 4"), 2);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Run("ReadRegistry http://example.invalid 0"), 2);
    EXPECT_EQ(Run("WriteRegistry http://example.invalid 0"), 2);
}

TEST_F(MiscCommands, ScriptsStartOnlyFromTheTestScriptFolderAndYieldAsTold)
{
    // A path that climbs out, an absolute path, a file that does not exist and a plain number are
    // refused alike, before the script server is asked for anything.
    for (const char* line : {"ExecuteScript ../escape.lua a", "ExecuteScript /tmp/escape.lua a",
                             "ExecuteScript missing.lua", "ExecuteScript 0 0 0"})
        EXPECT_EQ(Run(line), 2) << line;
    EXPECT_TRUE(mScripts->mStarted.empty());

    // An ID of -1 means the script now running. With none running the command still answers 0 but
    // passes nothing on; once mRunning is 4, the same line reaches script 4. An explicit 7 is used
    // as given.
    EXPECT_EQ(Run("SetScriptAutoYield -1 true"), 0);
    EXPECT_TRUE(mScripts->mAutoYield.empty()) << "no script is running";
    mScripts->mRunning = 4;
    EXPECT_EQ(Run("SetScriptAutoYield -1 true"), 0);
    EXPECT_EQ(Run("SetScriptAutoYield 7 false"), 0);
    EXPECT_EQ(mScripts->mAutoYield, (std::vector<std::string>{"4 on", "7 off"}));
}

TEST_F(MiscCommands, CheatsAreTheTextAfterTheCommandName)
{
    cJXAutoRefCount<cHBCheatCodeManager> cheats(new cHBCheatCodeManager);
    ASSERT_TRUE(cheats->RegisterCheatCode(0x77, cJXString("moolah")));
    // The cheat is registered already, but the commands look for the manager through WL::spCCM,
    // which is still null.
    EXPECT_EQ(Run("ExecuteCheat moolah"), 2) << "no cheat code manager yet";
    WL::spCCM = cheats;
    EXPECT_EQ(Run("ExecuteCheat moolah"), 0);
    // Extra blanks before the cheat and its letter case make no difference.
    EXPECT_EQ(Run("ExecuteCheat   MOOLAH"), 0);
    EXPECT_EQ(Run("ExecuteCheat nothing"), 2);
    EXPECT_EQ(Run("ExecuteCheat"), 2);
}

TEST_F(MiscCommands, ClockAndFoldersAnswerInTheirForms)
{
    ASSERT_EQ(Run("GetDateAndTime date time"), 0);
    const std::string both = OutputText();
    ASSERT_EQ(Run("GetDateAndTime date"), 0);
    const std::string date = OutputText();
    EXPECT_EQ(std::count(date.begin(), date.end(), '/'), 2) << date;
    EXPECT_EQ(both.substr(0, date.size() + 1), date + " ") << both;
    ASSERT_EQ(Run("GetDateAndTime time"), 0);
    // Compares lengths and not texts because the clock moves on between the commands. If the date
    // has 10 characters and both together 19, the time must have 8, with one for the blank.
    EXPECT_EQ(OutputText().size(), both.size() - date.size() - 1) << both;

    ASSERT_EQ(Run("GetDirectory Desktop"), 0);
    EXPECT_EQ(OutputText().back(), '/');
    // An unknown folder name answers 1 and still sets an output, the empty text.
    EXPECT_EQ(Run("GetDirectory Attic"), 1);
    EXPECT_EQ(OutputText(), "");
    // The second argument drops the extension, so /a/b/c.lua gives "c".
    ASSERT_EQ(Run("GetPathFileName /a/b/c.lua true"), 0);
    EXPECT_EQ(OutputText(), "c");
    EXPECT_EQ(Run("GetPathDirectory"), 2);
}

// The game window's frame figures, as a window standing in for it keeps them.
class cFramedGameWindow : public cIVQMGameWindow
{
public:
    cIHBWin* AsIHBWin() override { return nullptr; }
    cIVQMView3DWin* View3D() override { return nullptr; }
    // The figures differ from one another, so a command that read the wrong one would be caught.
    uint32 GetFrameCount() const override { return 1234; }
    float GetFrameRate() const override { return 29.5f; }
    uint32 GetProgressFrameCount() const override { return 7; }
    uint32 GetProgressMiddleColour() const override { return 0x40A040; }
    bool ReplaceWithRegionScreen() override { return false; }
};

TEST_F(MiscCommands, FrameFiguresComeFromTheGameWindowAndAre0WithoutIt)
{
    // A missing window is no failure: the status stays 0 and the count reads 0.
    for (const char* command : {"GetFrameCount", "GetFrameCount progress"})
    {
        ASSERT_EQ(Run(command), 0) << command;
        EXPECT_EQ(Output(0).GetValUint32(), 0u) << command;
    }
    cFramedGameWindow window;
    WL::spWinVQMApp = &window;
    ASSERT_EQ(Run("GetFrameCount"), 0);
    EXPECT_EQ(Output(0).GetValUint32(), 1234u);
    ASSERT_EQ(Run("GetFrameCount progress"), 0);
    EXPECT_EQ(Output(0).GetValUint32(), 7u);
    // The progress form has a second output, the colour.
    EXPECT_EQ(Output(1).GetValUint32(), 0x40A040u);
    ASSERT_EQ(Run("GetFrameRate"), 0);
    EXPECT_FLOAT_EQ(Output(0).GetValFloat32(), 29.5f);
    // The window is a local object and TearDown does not reset this pointer, so it is cleared
    // before the window goes.
    WL::spWinVQMApp = nullptr;
}
} // namespace
