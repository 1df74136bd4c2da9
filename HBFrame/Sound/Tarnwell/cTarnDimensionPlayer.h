/*
 * Declares a player that answers cITarnPlayer calls for a set of scores instead of one. A caller
 * runs Init to get the sound system, loads scores by index, enables the wanted ones, sets a volume
 * other than zero and calls Play; Update then does the work. Position, zoom and volume are kept
 * here, so a score loaded later gets the same values. Tempo and a selection area of its own play
 * no part, and those calls get fixed answers.
 */
#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cITarnDimensionPlayer.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cITarnScore.h"
#include "HBFrame/Sound/Tarnwell/cTarnDivisions.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <map>
#include <utility>
#include <vector>

class cITarnCell;
class cITarnCellPlayer;

// Several scores at once, through score players that are never started:
// every few seconds one cell of the pooled selection areas of the enabled
// scores is picked by its probability, placed in a division and started,
// with at most four such cells sounding.
class cTarnDimensionPlayer : public cJXCountedObject<cTarnDimensionPlayer, eJXLastRelease::kDelete,
                                                     cITarnDimensionPlayer, cITarnPlayer, cIHBSndUpdateTarget>
{
public:
    static constexpr uint32 kClassID = 0xBDDA72DD;
    using tFaces = tJXListedFaces<tJXFace<cITarnDimensionPlayer, cIHBUnknown::kIID>, cITarnDimensionPlayer,
                                  cITarnPlayer>;
    static constexpr size_t kMaxActiveCells = 4;

    cTarnDimensionPlayer();
    // A copy would share borrowed cell pointers and claim to be playing without being registered.
    cTarnDimensionPlayer(const cTarnDimensionPlayer&) = delete;
    cTarnDimensionPlayer& operator=(const cTarnDimensionPlayer&) = delete;
    ~cTarnDimensionPlayer() override;

    cITarnPlayer* AsITarnPlayer() override { return this; }
    bool SetScoreEnabled(uint32 index, bool enabled) override;

    bool Update(int32 elapsedMs) override;

    bool Init() override;
    // Scores come in by name and index, through LoadScore.
    bool Init(const cHBPersistResourceKey&) override { return false; }
    bool LoadScore(const cIHBString& name, uint32 index) override;
    cITarnScore* GetScore(uint32 index) override;
    bool Shutdown() override { return true; }
    bool Play() override;
    // True from Play to Stop, whether or not a cell is sounding.
    bool IsPlaying() override { return mPlaying; }
    bool Stop() override;
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32 timeMs, int32 target, bool stopAtEnd) override;
    bool SetYPos(int32 y) override;
    bool SetXPos(int32 x) override;
    bool SetZoom(int32 zoom) override;
    bool SetPlayPercent(int32 percent) override;
    // Starts are timed by the number of enabled scores, not by beats, so a tempo is refused.
    bool SetTempo(int32) override { return false; }
    // The value last set, not a row or column index.
    int32 GetYPos() override { return mY; }
    int32 GetXPos() override { return mX; }
    int32 GetZoom() override { return mZoom; }
    bool SetManual(bool manual) override;
    // The area reported is the single position 0, 0, where GetCellPlayer finds nothing, so a walk
    // over it has no effect.
    int32 GetFirstSelectableRow() override { return 0; }
    int32 GetLastSelectableRow() override { return 0; }
    int32 GetFirstSelectableColumn() override { return 0; }
    int32 GetLastSelectableColumn() override { return 0; }
    cITarnCellPlayer* GetCellPlayer(uint32, uint32, uint32) override { return nullptr; }
    bool Reseed(uint32 seed) override;
    bool SetHeadRelative(bool relative) override;
    bool SetMinMaxDistance(uint32 minimum, uint32 maximum) override;
    // Here n is the highest index in use, from 0 to 2, so 1 leaves two columns.
    bool SetNumDivisionsX(uint32 n) override { return mDivisions.SetNumDivisionsX(n); }
    bool SetNumDivisionsZ(uint32 n) override { return mDivisions.SetNumDivisionsZ(n); }
    bool SetDivisionEnabled(uint32 x, uint32 z, bool enabled) override;
    bool SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz) override;
    bool SetKey(const cHBPersistResourceKey& key) override;
    const cHBPersistResourceKey& GetKey() override { return mKey; }
    bool SetExternalSoundSystemInterface(cIExternalSoundSystem*) override { return true; }

    void SetZPos(int32 z) { mZ = z; }
    int32 GetZPos() const { return mZ; }
    void SetPause(bool paused) { mPaused = paused; }

    cITarnPlayer* ScorePlayer(uint32 index);
    // Counts ended cells too, until an update removes them.
    size_t ActiveCellCount() const { return mActiveCells.size(); }
    uint32 PoolSize() const { return uint32(mPool.size()); }
    int32 EnabledScoreCount() const { return mEnabledScoreCount; }

private:
    bool InTestMode() const;
    void UpdateCellPlayerMap();
    void AddPlayerToPool(cITarnPlayer& player);
    void RemoveFirstEnded();
    void StartPooledCell();
    void RestartStartTimer();
    void ForgetActiveCellsOf(cITarnPlayer& player);
    static void ForEachAreaCellPlayer(cITarnPlayer& player, void (*visit)(cITarnCellPlayer&, void*),
                                      void* context);

    cJXAutoRefCount<cIHBSndSys> mSounds;
    // Owns the cell players that mPool and mActiveCells point to; ForgetActiveCellsOf must run
    // before an entry is replaced.
    std::map<uint32, cJXAutoRefCount<cITarnPlayer>> mScorePlayers;
    std::map<uint32, cJXAutoRefCount<cITarnScore>> mScores;
    // An index without an entry counts as disabled.
    std::map<uint32, bool> mScoreEnabled;
    // Borrowed from the score players, in pool order.
    std::vector<std::pair<cITarnCellPlayer*, cITarnCell*>> mPool;
    std::vector<cITarnCellPlayer*> mActiveCells;
    cTarnDivisions mDivisions{100};
    cJXTimer mStartTimer;
    uint32 mLastStartTime = 0;
    // Sum over mPool as it stands; the two must be rebuilt together or the draw no longer fits the
    // entries.
    uint32 mTotalProbability = 0;
    int32 mEnabledScoreCount = 0;
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    bool mPlaying = false;
    bool mManual = false;
    // No cell is started while this is zero, so SetVolume must be called before anything sounds.
    int32 mVolume = 0;
    int32 mX = 0;
    int32 mY = 0;
    int32 mZ = 0;
    int32 mZoom = 0;
    int32 mPlayPercent = 0;
    bool mPaused = false;
    bool mFading = false;
    bool mStopAtFadeEnd = false;
    cHBPersistResourceKey mKey{};
};
