// Arbitrary bytes as an advice text and as an advisor script. The text binds
// an advice string's key, is percent-decoded and runs through the string
// detokenizer with the advisors' token function installed; the script runs
// as a packaged advisor script would, then the advisors load and step one
// day. Scripts that could run without end (loops, function definitions,
// string repetition) and scripts that reach files or the process are
// skipped: the interpreter has no step limit. The script's first advices are
// also loaded as a resident's speech balloons (nine pictures of odd sizes in
// the balloon group), and one balloon window cycle shows and paints them
// into the window's memory buffer.
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonWinProc.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzAdvisorScripting.h"
#include "fuzz/cFuzzControlBed.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace fuzz_advicetext
{
namespace
{
bool MayRunWithoutEnd(const std::string& script)
{
    for (const char* word :
         {"while", "repeat", "for", "function", "goto", "rep", "load", "dofile", "require", "io.", "os."})
        if (script.find(word) != std::string::npos)
            return true;
    return false;
}

void DeliverTick(cVQMAdvisorSystem& system)
{
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
    tick->SetType(cVQMAdvisorSystem::kMsgTick);
    system.DoMessage(tick);
}

void TryText(const std::string& bytes, cKZStringDetokenizer& detokenizer)
{
    cADVString bound;
    bound.FromScriptText(bytes.c_str());
    cJXString text;
    text.FromChar(bytes.data(), uint32(bytes.size()));
    cJXString decoded;
    gConvertURLFromEndodedForm(text, decoded);
    FuzzRequire(decoded.Strlen() <= text.Strlen());
    cJXString out;
    if (!MayRunWithoutEnd(bytes))
        detokenizer.Detokenize(decoded, out);
}

// Balloon pictures 1 to 9, each of one colour with a magenta corner.
class cBalloonPictures : public cRecordingResourceManager
{
public:
    cBalloonPictures()
    {
        const uint32 sizes[9][2] = {{1, 1},   {1, 300}, {300, 1}, {7, 13},  {255, 2},
                                    {2, 255}, {64, 64}, {33, 17}, {101, 99}};
        const cHBBufferColorType type{cHBBufferColorType::kColorType8888, 32};
        for (uint32 instance = 1; instance <= 9; ++instance)
        {
            cJXAutoRefCount<cHBPersistBufferResource>& resource = mPictures[instance - 1];
            resource = new cHBPersistBufferResource(type);
            cIHBBuffer* buffer = resource->GetBuffer();
            FuzzRequire(buffer->Init(sizes[instance - 1][0], sizes[instance - 1][1], type));
            buffer->Fill(0xFF000000u | instance * 0x1F3D5B, nullptr);
            buffer->SetPixel(0, 0, buffer->ConvertRGBValueToNative(255, 0, 255));
            buffer->Release();
            mObjects[{0x856DDBAC, cVQMMyZellBalloonAdvice::kIconGroup, instance}] =
                static_cast<cIHBPersistResource*>(resource);
        }
    }

private:
    cJXAutoRefCount<cHBPersistBufferResource> mPictures[9];
};

// A resident on screen who says its balloons in turn, as event and as
// ordinary balloons, and may always speak.
class cBalloonSpeaker : public cFakeMyZellOwner
{
public:
    bool GetCurrentScreenLocationXY(int32* x, int32* y) override
    {
        *x = 320;
        *y = 7;
        return true;
    }
    bool GetLocation(float out[3]) override
    {
        out[0] = out[1] = out[2] = 1.5f;
        return true;
    }
    bool RequestToPlaySound() override { return true; }
    cIVQMMyZellBalloonAdvice* GetNextBalloonAdvice() override { return Next(); }
    cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() override { return Next(); }

    std::deque<cIVQMMyZellBalloonAdvice*> mBalloons;

private:
    cIVQMMyZellBalloonAdvice* Next()
    {
        if (mBalloons.empty())
            return nullptr;
        cIVQMMyZellBalloonAdvice* next = mBalloons.front();
        mBalloons.pop_front();
        return next;
    }
};

constexpr int32 kBalloonEntries = 6;
uint64 sBalloonClock = 1;

uint64 BalloonClock()
{
    return sBalloonClock;
}

void ShowBalloons(std::vector<cJXAutoRefCount<cVQMMyZellBalloonAdvice>>& advices)
{
    cBalloonSpeaker speaker;
    for (cJXAutoRefCount<cVQMMyZellBalloonAdvice>& advice : advices)
        speaker.mBalloons.push_back(advice);
    cJXAutoRefCount<cVQMMyZellBalloonWinProc> balloon(new cVQMMyZellBalloonWinProc(&speaker));
    if (!balloon->Init())
        return;
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
    tick->SetType(cVQMMyZellBalloonWinProc::kMsgTick);
    cHBMessage paint{};
    paint.mType = cIHBWinProc::kPaintAfterBackground;
    // Hidden, fading in (painted), shown, fading out, and so on.
    for (const uint64 step : {0, 301, 0, 301, 1501, 301, 301, 0, 301, 1501, 301, 301, 0})
    {
        sBalloonClock += step;
        if (step == 0)
            balloon->DoWinProcMessage(balloon->GetWindow()->AsIHBWin(), paint);
        else
            balloon->DoMessage(tick);
    }
    balloon->Shutdown();
}

void TryBalloons(cRecordingSndSys& sounds)
{
    static cJXAutoRefCount<cBalloonPictures> pictures(new cBalloonPictures);
    WL::spRM = pictures;
    WL::spSS = &sounds;
    WL::spView3DWin = cFuzzControlBed::Get().mpMain;
    cJXTimer::SetTickSource(&BalloonClock);
    std::vector<cJXAutoRefCount<cVQMMyZellBalloonAdvice>> advices;
    for (int32 index = 1; index <= kBalloonEntries; ++index)
    {
        cJXAutoRefCount<cVQMMyZellBalloonAdvice> advice(new cVQMMyZellBalloonAdvice);
        if (advice->Init(index))
            advices.push_back(advice);
        else
            advice->Shutdown();
    }
    ShowBalloons(advices);
    for (cJXAutoRefCount<cVQMMyZellBalloonAdvice>& advice : advices)
        advice->Shutdown();
    cJXTimer::SetTickSource(nullptr);
    WL::spView3DWin = nullptr;
    WL::spSS = nullptr;
    WL::spRM = nullptr;
    sounds.mPosted.clear();
}

void TryScript(const std::string& bytes, cKZLua& lua, cVQMAdvisorSystem& system)
{
    if (MayRunWithoutEnd(bytes))
        return;
    lua.Open(0x7E);
    lua.DoBuffer(bytes.data(), bytes.size(), "=fuzz");
    lua.SetTop(0);
    FuzzRequire(system.Init());
    DeliverTick(system);
    static cJXAutoRefCount<cRecordingSndSys> sounds(new cRecordingSndSys(1));
    TryBalloons(*sounds);
    FuzzRequire(system.Shutdown());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (RegisterAdvisorClasses(), true);
    (void)started;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cFuzzAdvisorScripting scripting;
    {
        // The script first, on the fresh interpreter; the system's
        // Shutdown closes it and the next Init opens it again.
        cJXAutoRefCount<cVQMAdvisorSystem> system(new cVQMAdvisorSystem);
        TryScript(bytes, scripting.Lua(), *system);
        FuzzRequire(system->Init());
        TryText(bytes, scripting.Detokenizer());
        FuzzRequire(system->Shutdown());
    }
    return 0;
}
} // namespace fuzz_advicetext

QM_FUZZ_ENTRY(advicetext)
