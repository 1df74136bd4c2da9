#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DCamera.h"

class cIHBWin;
class cIVQMAdvisor;

// Turns a small window into an advisor's live head: the head model, drawn
// with a camera of its own into the window's rectangle of the screen, its
// animations chosen by the advisor's mood. The idle animation plays once
// or twice, then the second one once, and so on.
class cVQMAdvisorUIImageWinProc : public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kModelType = 0x5AD0E817;
    static constexpr uint32 kModelGroup = 0xBADB57F1;
    // The head cheat's models lie this far above the normal ones.
    static constexpr uint32 kCheatModelOffset = 0x100;
    static constexpr uint32 kTickPriority = 192;
    static constexpr float kHeadScale = 0.85f;
    static constexpr uint32 kClearDepth = 0x1000;
    enum eMoodIndex : int32
    {
        kNeutral = 0,
        kGood = 1,
        kBad = 2,
        kAlarm = 3,
    };
    static constexpr uint32 mMoodIndexToModelIndexA[4] = {0, 1, 2, 3};
    static constexpr uint32 mMoodIndexToModelIndexB[4] = {4, 5, 6, 7};

    // Toggled by the head cheat.
    static inline bool mbLlamaCheatActive = false;

    explicit cVQMAdvisorUIImageWinProc(int32 advisorID);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    virtual void Enable(bool enable);
    void SetOffset(int32 offset) { mOffset = offset; }
    void SetMood(int32 mood) { ForceMood(mood); }
    void ForceMood(int32 mood);
    void PlaceHead(float x, float y, float z, float scale);
    void LoadModels(bool load);
    virtual void DoPaint();
    virtual void DoAnimationTick(float elapsed);

    static int32 MoodIndexOf(int32 mood);
    // The open city's advisor of that ID, or null.
    static cIVQMAdvisor* AdvisorFor(int32 advisorID);
    int32 GetMoodIndex() const { return mMoodIndex; }
    bool IsEnabled() const { return mbEnabled; }
    int32 GetLoadedModelID() const { return mLoadedModelID; }
    int32 GetSecondModelID() const { return mSecondModelID; }
    int32 GetLoopTarget() const { return mLoopTarget; }
    cIQ3DModelInstanceAnimated* GetCurrentInstance() const { return mpCurrent; }
    bool IsPlayingSecond() const { return mpCurrent && mpCurrent == mpSecond; }

protected:
    virtual ~cVQMAdvisorUIImageWinProc();
    void Init(cIHBWin* window);
    bool IsInitialised() const { return mbInitialised; }
    void SetEnabledFlag(bool enabled) { mbEnabled = enabled; }

private:
    static void DrawStraightToTheScreen(cIHBWin* window);
    void Shutdown();
    void SetCurrent(cIQ3DModelInstanceAnimated* instance);
    static cJXAutoRefCount<cIQ3DModelInstanceAnimated> LoadHead(uint32 modelID);

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbEnabled = false;
    int32 mMoodIndex = kNeutral;
    int32 mLoadedModelID = 0;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpFirst;
    int32 mSecondModelID = 0;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpSecond;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpCurrent;
    cJXAutoRefCount<cIHBWin> mpWindow;
    cJXRect mArea;
    uint16 mMainWidth = 0;
    uint16 mMainHeight = 0;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    int32 mAdvisorID;
    int32 mLastFrame = 0;
    int32 mLoopCount = 0;
    int32 mLoopTarget = 0;
    cJXRandom mRandom;
    int32 mOffset = 0;
};
