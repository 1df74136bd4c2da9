/*
 * Plays cells drawn from several loaded scores at once. LoadScore makes one score player per
 * index, and the cells in the selection areas of the enabled ones are gathered into mPool with the
 * sum of their probabilities. Once Play has registered the object with the sound system, Update
 * draws a pooled cell at intervals, has mDivisions place it and starts it. The pool and the active
 * list hold plain pointers into the score players, so both must let go of a player before it is
 * replaced.
 */
#include "HBFrame/Sound/Tarnwell/cTarnDimensionPlayer.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Sound/Tarnwell/cITarnCell.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"

#include <algorithm>

namespace
{
constexpr int32 kSlowestStartSeconds = 7;
constexpr int32 kFastestStartSeconds = 2;
} // namespace

cTarnDimensionPlayer::cTarnDimensionPlayer()
{
    mStartTimer.Start();
}

cTarnDimensionPlayer::~cTarnDimensionPlayer()
{
    // A player that goes while playing must not stay among the targets.
    Stop();
}

bool cTarnDimensionPlayer::Init()
{
    mSounds = JX::SS();
    return mSounds != nullptr;
}

bool cTarnDimensionPlayer::InTestMode() const
{
    return mSounds && mSounds->GetTestMode();
}

bool cTarnDimensionPlayer::LoadScore(const cIHBString& name, uint32 index)
{
    // The slot at index is touched only once the new player has loaded, so a failure leaves the
    // score that was there.
    cJXAutoRefCount<cITarnPlayer> player = HBPersistCreate<cITarnPlayer, cTarnPlayer>(cTarnPlayer::kClassID);
    if (!player || !player->LoadScore(name, 0))
        return false;
    auto replaced = mScorePlayers.find(index);
    // This has to come before the assignment below, which may release the old player together with
    // the cell players that mActiveCells and mPool point to.
    if (replaced != mScorePlayers.end() && replaced->second)
        ForgetActiveCellsOf(*replaced->second);
    mScorePlayers[index] = player;
    mScores[index] = player->GetScore(0);
    // A new score starts disabled, even if its index was enabled before. The position set below
    // therefore needs no new pool: enabling the score later gathers the cells of the area as it
    // then stands.
    SetScoreEnabled(index, false);
    player->SetVolume(mVolume);
    player->SetXPos(mX);
    player->SetYPos(mY);
    player->SetZoom(mZoom);
    return true;
}

cITarnScore* cTarnDimensionPlayer::GetScore(uint32 index)
{
    auto found = mScores.find(index);
    return found == mScores.end() ? nullptr : found->second.operator->();
}

cITarnPlayer* cTarnDimensionPlayer::ScorePlayer(uint32 index)
{
    auto found = mScorePlayers.find(index);
    return found == mScorePlayers.end() ? nullptr : found->second.operator->();
}

void cTarnDimensionPlayer::ForEachAreaCellPlayer(cITarnPlayer& player,
                                                 void (*visit)(cITarnCellPlayer&, void*), void* context)
{
    for (int32 row = player.GetFirstSelectableRow(); row <= player.GetLastSelectableRow(); ++row)
        for (int32 column = player.GetFirstSelectableColumn(); column <= player.GetLastSelectableColumn();
             ++column)
            if (cITarnCellPlayer* cellPlayer = player.GetCellPlayer(uint32(row), uint32(column), 0))
                visit(*cellPlayer, context);
}

// Covers the whole grid, not just the selection area, because the area may have moved since a cell
// was started.
void cTarnDimensionPlayer::ForgetActiveCellsOf(cITarnPlayer& player)
{
    // The cells of a replaced score go with its player.
    for (uint32 row = 0; row < uint32(cTarnPlayer::kGrid); ++row)
        for (uint32 column = 0; column < uint32(cTarnPlayer::kGrid); ++column)
            if (cITarnCellPlayer* cellPlayer = player.GetCellPlayer(row, column, 0))
                std::erase(mActiveCells, cellPlayer);
    mPool.clear();
}

bool cTarnDimensionPlayer::SetScoreEnabled(uint32 index, bool enabled)
{
    mScoreEnabled[index] = enabled;
    auto found = mScorePlayers.find(index);
    if (!enabled && found != mScorePlayers.end() && found->second)
        ForEachAreaCellPlayer(
            *found->second, [](cITarnCellPlayer& cellPlayer, void*) { cellPlayer.Stop(); }, nullptr);
    UpdateCellPlayerMap();
    return true;
}

void cTarnDimensionPlayer::UpdateCellPlayerMap()
{
    if (InTestMode())
        return;
    mPool.clear();
    mTotalProbability = 0;
    mEnabledScoreCount = 0;
    for (auto& [index, player] : mScorePlayers)
    {
        auto enabled = mScoreEnabled.find(index);
        // Score 0 can be loaded and flagged but never enters the pool.
        if (index == 0 || !player || enabled == mScoreEnabled.end() || !enabled->second)
            continue;
        ++mEnabledScoreCount;
        AddPlayerToPool(*player);
    }
}

void cTarnDimensionPlayer::AddPlayerToPool(cITarnPlayer& player)
{
    ForEachAreaCellPlayer(
        player,
        [](cITarnCellPlayer& cellPlayer, void* context)
        {
            auto* self = static_cast<cTarnDimensionPlayer*>(context);
            cITarnCell* cell = cellPlayer.GetCell();
            // A cell player without a cell still gets an entry; it just adds nothing to the total.
            self->mPool.emplace_back(&cellPlayer, cell);
            if (cell)
                self->mTotalProbability += uint32(cell->GetProbability());
        },
        this);
}

bool cTarnDimensionPlayer::Play()
{
    if (mPlaying || !mSounds)
        return true;
    mSounds->RegisterTarget(this, cIHBSndSys::kIntervalSlow);
    // The interval is counted from here, so the first cell comes only after a full wait.
    RestartStartTimer();
    mLastStartTime = mStartTimer.GetElapsedTime();
    mPlaying = true;
    return true;
}

bool cTarnDimensionPlayer::Stop()
{
    if (!mPlaying || !mSounds)
        return true;
    mSounds->UnregisterTarget(this);
    mPlaying = false;
    return true;
}

void cTarnDimensionPlayer::RestartStartTimer()
{
    mStartTimer.Reset();
    mStartTimer.Start();
}

bool cTarnDimensionPlayer::Update(int32)
{
    if (InTestMode())
        return true;
    RemoveFirstEnded();
    // The timer runs on at volume zero, so a cell may start on the first update after the volume
    // returns.
    if (mVolume != 0)
    {
        // More enabled scores mean shorter waits: one gives 7 - 1 = 6 seconds, three give 4, and
        // from five on the wait stays at 2.
        const uint32 interval =
            uint32(std::max(kSlowestStartSeconds - mEnabledScoreCount, kFastestStartSeconds)) * 1000;
        if (mStartTimer.GetElapsedTime() - mLastStartTime > interval)
        {
            // With all places taken the turn is lost and a whole new interval begins.
            if (mActiveCells.size() < kMaxActiveCells)
                StartPooledCell();
            RestartStartTimer();
            mLastStartTime = 0;
        }
    }
    // Works on a copy, so a change to mActiveCells during a cell's Update cannot upset the loop.
    for (cITarnCellPlayer* cellPlayer : std::vector<cITarnCellPlayer*>(mActiveCells))
        cellPlayer->Update();
    return true;
}

// Drops at most one cell per update; other ended cells keep their places until later updates.
void cTarnDimensionPlayer::RemoveFirstEnded()
{
    auto ended = std::find_if(mActiveCells.begin(), mActiveCells.end(),
                              [](cITarnCellPlayer* cellPlayer) { return !cellPlayer->IsPlaying(); });
    if (ended != mActiveCells.end())
        mActiveCells.erase(ended);
}

// A weighted draw by running sum. With probabilities 5 and 15, a draw up to 5 takes the first cell
// and a draw of 6 or more the second. A total of zero gives draw 0, which takes the first entry,
// and an empty pool starts nothing.
void cTarnDimensionPlayer::StartPooledCell()
{
    const uint32 draw = mTotalProbability == 0 ? 0 : mRandom.RandomUint32Uniform(mTotalProbability);
    uint32 sum = 0;
    for (auto& [cellPlayer, cell] : mPool)
    {
        if (cell)
            sum += uint32(cell->GetProbability());
        if (sum < draw)
            continue;
        mActiveCells.push_back(cellPlayer);
        cellPlayer->SetVol(mVolume);
        // With no division enabled the cell is not started, and RemoveFirstEnded clears it from
        // the list once it reports that it is not playing.
        if (mDivisions.Place(*cellPlayer, mRandom))
            cellPlayer->Start();
        return;
    }
}

bool cTarnDimensionPlayer::SetVolume(int32 volume)
{
    mVolume = volume;
    for (cITarnCellPlayer* cellPlayer : mActiveCells)
        cellPlayer->SetVol(volume);
    return true;
}

bool cTarnDimensionPlayer::FadeVolume(int32, int32, bool stopAtEnd)
{
    mFading = true;
    mStopAtFadeEnd = stopAtEnd;
    return true;
}

// The areas move with the position, so the pool must be gathered again. Cells already active are
// left alone, even outside the new area.
bool cTarnDimensionPlayer::SetXPos(int32 x)
{
    mX = x;
    for (auto& [index, player] : mScorePlayers)
        player->SetXPos(x);
    UpdateCellPlayerMap();
    return true;
}

bool cTarnDimensionPlayer::SetYPos(int32 y)
{
    mY = y;
    for (auto& [index, player] : mScorePlayers)
        player->SetYPos(y);
    UpdateCellPlayerMap();
    return true;
}

bool cTarnDimensionPlayer::SetZoom(int32 zoom)
{
    mZoom = zoom;
    for (auto& [index, player] : mScorePlayers)
        player->SetZoom(zoom);
    UpdateCellPlayerMap();
    return true;
}

bool cTarnDimensionPlayer::SetPlayPercent(int32 percent)
{
    mPlayPercent = percent;
    UpdateCellPlayerMap();
    return true;
}

bool cTarnDimensionPlayer::SetManual(bool manual)
{
    mManual = manual;
    return true;
}

bool cTarnDimensionPlayer::Reseed(uint32 seed)
{
    for (auto& [index, player] : mScorePlayers)
    {
        player->Reseed(seed);
        mRandom.Seed(seed);
    }
    UpdateCellPlayerMap();
    return true;
}

bool cTarnDimensionPlayer::SetHeadRelative(bool relative)
{
    mDivisions.SetHeadRelative(relative);
    return true;
}

bool cTarnDimensionPlayer::SetMinMaxDistance(uint32 minimum, uint32 maximum)
{
    mDivisions.SetMinMaxDistance(minimum, maximum);
    return true;
}

bool cTarnDimensionPlayer::SetDivisionEnabled(uint32 x, uint32 z, bool enabled)
{
    return mDivisions.SetDivisionEnabled(x, z, enabled);
}

bool cTarnDimensionPlayer::SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz)
{
    return mDivisions.SetDivision3DPosition(x, z, px, py, pz);
}

bool cTarnDimensionPlayer::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}
