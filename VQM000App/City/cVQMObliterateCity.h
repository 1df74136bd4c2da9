#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

class cIVQMDemolition;
class cIVQMOccupantManager;
class cIVQMVisualEffect;
class cIVQMZoneManager;
class cVQMObliterateOccupantFilter;

// Plays the city's destruction once the player confirmed it: blocks of
// cells vanish in a shuffled order at the pace of a tuning curve, a smoke
// screen covers the map, whatever is left goes with its zones, and the
// end message lets the application rebuild the city from what survives.
// While it runs the mouse is swallowed, the simulation is hidden-paused,
// saving is off and the situation indicator is hidden; Escape gives all of
// that back without the end message.
class cVQMObliterateCity : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kControlID = 0xCA58C969;
    static constexpr uint32 kCursorID = 15;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgFinaleFinished = 0xEA623590;
    static constexpr uint32 kMsgCityObliterated = 0xEA65224E;
    static constexpr uint32 kMsgObliterationAudio = 0xAA650861;
    static constexpr uint32 kMsgObliterationStarted = 0x2A611B51;
    static constexpr uint32 kTickPriority = 0xC0;
    static constexpr uint32 kEscapeKey = 27;
    static constexpr uint32 kTuningGroup = 0x7A4A8458;
    static constexpr uint32 kTuningInstance = 0xCA5A576F;
    static constexpr uint32 kClusterWindowWidthProperty = 0x6A5A6700;
    static constexpr uint32 kNumClustersVsTimeProperty = 0x6A5A6701;
    static constexpr uint32 kSmokeScreenFormationTimeProperty = 0x6A5A6702;
    // The finale gets this long to finish by itself.
    static constexpr uint32 kMaxCleanUpMicroseconds = 20000000;
    // Empty blocks that may go in a row before one sparkles again.
    static constexpr int32 kMaxQuietBlocks = 5;
    // Demolition flag of an obliteration.
    static constexpr uint32 kDemolishFlags = 0x2000;

    enum State : uint32
    {
        kStateIsolatedRemoval = 1,
        kStateSmokeScreenForming = 2,
        kStateFinalCleanUp = 3,
        kStateEnd = 4,
    };

    // Tuning, read once per process.
    static int32 kClusterWindowWidth;
    static cVQMResponseCurve kNumClustersVsTime;
    static float kMaxSecsBeforeTotalBlowUp;
    static uint32 kSmokeScreenFormationTime;

    cVQMObliterateCity();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    bool OnMouseDownL(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseUpL(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 z, uint32 modifiers) override;
    bool DoMessage(cIHBMessage2* message) override;

    static void StaticInit();
    static bool StaticShutdown(void* data);

    uint32 GetState() const { return mState; }
    int32 GetBlocksDone() const { return mBlocksDone; }

protected:
    ~cVQMObliterateCity() override;

private:
    void DoAnimationTick(uint32 microseconds);
    void DoIsolatedRemoval();
    // False once the blocks are used up.
    bool RemoveNextBlock();
    void DoSmokeScreenForming(uint32 microseconds);
    void DoFinalCleanUp(uint32 microseconds);
    void StartSmokeScreenFormingState();
    void GoToEndState();
    void ObliterateCellRect(const VQMRect<int>& rect, bool dezone);
    bool IsBlockQuiet(const VQMRect<int>& rect);
    VQMRect<int> BlockCells(int32 bx, int32 bz) const;
    // A tuned width below 1 would divide by zero.
    static int32 ClusterWidth();
    void ReleaseFinaleEffect(bool stopHard);
    void TakeCityServices();
    void HideSituationIndicator();
    void RestoreSituationIndicator();
    void ResetBlockIterator();

    static void ReadTuning();
    static bool CreateParticleEffect(const char* name, const VQMRect<int>& cells, float heightOffset,
                                     bool keep, cIVQMVisualEffect** out);

    uint32 mState = kStateIsolatedRemoval;
    uint32 mElapsedTime = 0;
    uint32 mSmokeScreenTime = 0;
    uint32 mCleanUpTime = 0;
    int32 mClustersDone = 0;
    int32 mBlocksDone = 0;
    int32 mQuietBlocks = 0;
    int32 mMaxCellX = 0;
    int32 mMaxCellZ = 0;
    VQMRect<int> mCityRect{};
    RandomIterator mBlocks;
    cJXAutoRefCount<cVQMObliterateOccupantFilter> mpFilter;
    cJXAutoRefCount<cIVQMDemolition> mpDemolition;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cIVQMVisualEffect* mpFinaleEffect = nullptr;
    bool mbSavedCSIVisible = true;
    bool mbOwnInitDone = false;

    static bool sbStaticInitDone;
};
