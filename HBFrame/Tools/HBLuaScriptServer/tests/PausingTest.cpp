#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptPausing.h"

#include <gtest/gtest.h>

namespace
{
// A service whose resumes lower the pause count by a set step (0: never),
// counting the resumes asked for.
class cSteppingScripts : public cTestCounted<cIHBLuaScriptServer>
{
public:
    // 0 means running; above that, it is the number of pauses still to be undone.
    int mPauseCount = 0;
    // Subtracted on each resume, so 1 undoes one pause, 0 leaves the count alone and -1 raises it.
    int mStep = 1;
    int mResumes = 0;

    // Returns the new count, from which a caller can tell whether the resume got anywhere. The
    // script ID is ignored, as there is one script.
    int ResumeScript(uint32) override
    {
        ++mResumes;
        mPauseCount -= mStep;
        return mPauseCount;
    }
    int PauseScript(uint32) override { return ++mPauseCount; }
    bool GetScriptInfo(int, cIHBLua5Thread**, cIHBString*, cIHBString*, int* pauseCount, int*, bool*) override
    {
        // Callers pass null for details they don't want. The other outputs are left unwritten.
        if (pauseCount)
            *pauseCount = mPauseCount;
        return true;
    }

    // The remaining overrides give fixed answers and don't touch the counters, so a case's outcome
    // comes from the three methods above.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIHBLua5* GetLua() override { return nullptr; }
    int RunScriptString(const cIHBString&, const cIHBString&, const cIHBString&) override { return -1; }
    int RunScriptFile(const cIHBString&, const cIHBString&) override { return -1; }
    bool KillScript(int) override { return false; }
    bool GetBreakpointExists(uint32, const cIHBString&, int) override { return false; }
    bool SetBreakpointExists(uint32, const cIHBString&, int, bool) override { return false; }
    bool ToggleBreakpointExists(uint32, const cIHBString&, int) override { return false; }
    bool GetBreakpointEnabled(uint32, const cIHBString&, int) override { return false; }
    bool SetBreakpointEnabled(uint32, const cIHBString&, int, bool) override { return false; }
    bool GetBreakpointCondition(uint32, const cIHBString&, int, cIHBString&) override { return false; }
    bool SetBreakpointCondition(uint32, const cIHBString&, int, const cIHBString&) override { return false; }
    bool GetBreakpointEntryList(uint32, const cIHBString&, BreakpointList&) override { return false; }
    bool EnumerateScriptIDs(ScriptIDVector&) override { return false; }
    int GetCurrentRunningScriptID() override { return -1; }
    bool GetScriptAutoYieldEnabled(int) override { return false; }
    bool SetScriptAutoYieldEnabled(int, bool) override { return false; }
    int GetLastCreatedScriptID() override { return -1; }
};

TEST(ScriptPausing, ThePauseButtonResumesFullyButNeverLoopsOnAServiceThatHoldsTheCount)
{
    // With count 3 and step 1, three resumes give 2, 1, 0. With step 0, the first resume leaves 5
    // at 5 and the loop must end there. With step -1, 2 becomes 3 after one resume, which must end
    // it too.
    const struct
    {
        const char* what;
        int count;
        int step;
        int resumes;
        int left;
    } cases[] = {
        {"running: pauses", 0, 1, 0, 1},
        {"paused three times", 3, 1, 3, 0},
        {"a resume that lowers nothing", 5, 0, 1, 5},
        {"a resume that raises the count", 2, -1, 1, 3},
    };
    for (const auto& entry : cases)
    {
        cSteppingScripts scripts;
        scripts.mPauseCount = entry.count;
        scripts.mStep = entry.step;
        nHBLuaScriptPausing::TogglePause(scripts, 7);
        EXPECT_EQ(scripts.mResumes, entry.resumes) << entry.what;
        EXPECT_EQ(scripts.mPauseCount, entry.left) << entry.what;
    }
}
} // namespace
