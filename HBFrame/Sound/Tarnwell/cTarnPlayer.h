#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cIExternalSoundSystem.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellOwner.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnDivisions.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <memory>
#include <optional>
#include <vector>

class cJXCallbackTimer;
class cTarnCell;
class cTarnCellPlayer;
class cTarnScore;

// Plays a score on a beat clock of the sound system's 250 ms updates: on the
// change beats of each bar it lets one cell die and starts another, keeping
// between the minimum and the maximum number of cells of the selection area
// playing. Volume fades run on a callback timer of their own.
class cTarnPlayer
    : public cJXCountedObject<cTarnPlayer, eJXLastRelease::kDelete, cITarnPlayer, cIHBSndUpdateTarget>,
      public cITarnCellOwner
{
public:
    static constexpr uint32 kClassID = 0x3C1CF59E;
    using tFaces = tJXListedFaces<cITarnPlayer, tJXFace<cIHBSndUpdateTarget, cITarnPlayer::kIID>>;

    static constexpr int32 kGrid = 64;
    static constexpr int32 kFullVolume = 1024;
    static constexpr uint64 kClockRestartMs = 86400000;
    // A late update catches up this many beats at most, so that no tempo
    // keeps the update thread in the clock.
    static constexpr int32 kMaxBeatsPerUpdate = 32;

    cTarnPlayer();
    cTarnPlayer(const cTarnPlayer&) = delete;
    cTarnPlayer& operator=(const cTarnPlayer&) = delete;
    ~cTarnPlayer() override;

    bool Init() override;
    bool Init(const cHBPersistResourceKey& key) override;
    bool LoadScore(const cIHBString& name, uint32 index) override;
    cITarnScore* GetScore(uint32 index) override;
    bool Shutdown() override;
    bool Play() override;
    bool IsPlaying() override { return mPlaying; }
    bool Stop() override;
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32 timeMs, int32 target, bool stopAtEnd) override;
    bool SetYPos(int32 y) override;
    bool SetXPos(int32 x) override;
    bool SetZoom(int32 zoom) override;
    bool SetPlayPercent(int32 percent) override;
    bool SetTempo(int32 tempo) override;
    int32 GetYPos() override { return mY; }
    int32 GetXPos() override { return mX; }
    int32 GetZoom() override { return mZoom; }
    bool SetManual(bool manual) override;
    int32 GetFirstSelectableRow() override;
    int32 GetLastSelectableRow() override;
    int32 GetFirstSelectableColumn() override;
    int32 GetLastSelectableColumn() override;
    cITarnCellPlayer* GetCellPlayer(uint32 row, uint32 column, uint32 index) override;
    bool Reseed(uint32 seed) override;
    bool SetHeadRelative(bool relative) override;
    bool SetMinMaxDistance(uint32 minimum, uint32 maximum) override;
    bool SetNumDivisionsX(uint32 n) override { return mDivisions.SetNumDivisionsX(n); }
    bool SetNumDivisionsZ(uint32 n) override { return mDivisions.SetNumDivisionsZ(n); }
    bool SetDivisionEnabled(uint32 x, uint32 z, bool enabled) override;
    bool SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz) override;
    bool SetKey(const cHBPersistResourceKey& key) override;
    const cHBPersistResourceKey& GetKey() override { return mKey; }
    bool SetExternalSoundSystemInterface(cIExternalSoundSystem* system) override;

    // The beat clock.
    bool Update(int32 elapsedMs) override;

    virtual bool Init(cTarnScore* score, const cJXString& dataDir);
    virtual bool Init(const cJXString& dir, const cJXString& name);
    virtual bool Init(const cJXString& path);
    virtual bool Play(int32 volume);
    virtual void StopFade();
    virtual bool SetVolumeNoLock(int32 volume);
    virtual void SetSelectionAreaMaxDistances(int32 row, int32 column);
    virtual void GetSelectionAreaMaxDistances(int32& row, int32& column);
    virtual void SetPause(bool paused) { mPaused = paused; }
    virtual bool CellIsInSelectionArea(int32 row, int32 column);
    virtual void StopNoLock();
    virtual bool GetCellToAdd(int32& row, int32& column, int32 group);
    virtual bool GetCellToSubtract(int32& row, int32& column);
    virtual void SubtractCell(int32 row, int32 column);
    virtual void ToggleCell(int32 row, int32 column);
    virtual int32 ProbOfCellStarting(int32 row, int32 column, int32 group);
    virtual int32 NumCellsBusy();
    virtual int32 NumCellsDying();
    virtual int32 NumCellsPlaying();
    virtual int32 GetMinCellsPlaying();
    virtual int32 GetMaxCellsPlaying();

    void UpdatePlayerInfo();
    bool CalculateCellplayer3DPosition(cTarnCellPlayer* player);
    void ProcessVolumeFadeTimerCallback();

    cJXRandom& CellRandom() override { return mRandom; }
    int32 CellOwnerVolume() override { return mVolume; }
    int32 CellScoreVolume() override;

    int32 GetVolume() const { return mVolume; }
    bool IsFading() const { return mFading; }
    uint32 FadePeriodMs() const { return mFadePeriodMs; }
    int32 BeatInBar() const { return mBeatInBar; }
    int64 BeatCounter() const { return mBeatCounter; }
    cTarnCellPlayer* CellPlayer(int32 row, int32 column) const;
    cTarnCell* Cell(int32 row, int32 column) const;

private:
    void ProcessBeat(int32 minimum, int32 maximum, int32& group);
    void RemoveOnChangeBeat(int32 minimum, int32& group, int32& probability);
    void AddOnChangeBeat(int32 minimum, int32 maximum, int32 group, int32 removedProbability);
    void StartCell(int32 row, int32 column);
    void UpdateCellPlayers();
    bool IsBlockedByGroup(uint32 group);
    std::vector<uint32> BusyGroups();
    bool IsBlockedByExclusions(cTarnCell& cell);
    int32 ClampPosition(int32 value, int32 count, int32 distance) const;
    void FinishFade();
    void DeleteCellPlayers();
    template <class tCount> int32 CountCellPlayers(tCount counts);

    bool mInitialised = false;
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    int32 mVolume = kFullVolume;
    std::unique_ptr<cJXTimer> mBeatTimer;
    cJXAutoRefCount<cTarnScore> mScore;
    bool mPlaying = false;
    bool mManual = false;
    int32 mTempo = 0;
    int32 mX = 1;
    int32 mY = 1;
    int32 mZ = 1;
    int32 mZoom = 1;
    int32 mAreaCellCount = 15;
    int32 mBeatInBar = 0;
    // Counted in 64 bits: a score's beats per bar may sit at the end of the
    // 32-bit range.
    int64 mBeatCounter = 1;
    int64 mBeatBase = 0;
    int32 mVoices = 0;
    int32 mColumnMaxDistance = 3;
    int32 mRowMaxDistance = 3;
    int32 mLastRemovedRow = 0;
    int32 mLastRemovedColumn = 0;
    cJXAutoRefCount<cTarnCellPlayer> mCellPlayers[kGrid][kGrid];
    cJXString mDataDir;
    int32 mPlayPercent = 100;
    bool mPaused = false;
    bool mFading = false;
    // Set by the fade tick at the fade's end; the next update ends the fade,
    // since the tick's thread must not wait for the update thread's locks.
    bool mFadeEnded = false;
    std::unique_ptr<cJXCallbackTimer> mFadeTimer;
    uint32 mFadePeriodMs = 0;
    int32 mFadeStep = 100;
    int32 mFadeTarget = 0;
    bool mStopAtFadeEnd = false;
    cTarnDivisions mDivisions{100};
    cHBPersistResourceKey mKey{};
    cJXAutoRefCount<cIExternalSoundSystem> mExternal;
    // The groups that play, sorted, while one search for a cell to add runs.
    std::optional<std::vector<uint32>> mBusyGroups;
};
