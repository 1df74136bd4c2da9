/*
 * Plays one score by starting and ending its cells in time with a beat. Init gives each cell of
 * the score a cell player; Play resets the beat count and registers with the sound system; Update
 * then works through the beats that have come due, and on the change beats one cell may be marked
 * dying and another started. Cells to start come from the selection area around mX and mY. A
 * volume fade moves on in a timer callback but is closed in Update. Methods that take cTarnLock
 * call others that take it too, so the lock must allow nesting.
 */
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"

#include "HBFrame/Jaxell/Files/cJXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/Tarnwell/TarnSection.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/cTarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"
#include "HBFrame/Sound/cIHBSndSys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
constexpr int32 kMaxGroup = 31;
constexpr int32 kSurestClass = 20;
constexpr int32 kFadeSteps = 20;
constexpr uint32 kFadeResolution = 100;
// Chances of a class 0..20 start, shared among the cells of the area.
constexpr int32 kStartOdds[] = {0,     600,   1500,   3000,   7500,   12000,    15000,
                                18000, 21000, 25500,  32767,  36000,  45000,    58000,
                                67500, 90000, 120000, 210000, 300000, 40000000, 40000000};
// ProbOfCellStarting indexes the table with a class clamped to 0..kSurestClass, so each class
// needs an entry.
static_assert(std::size(kStartOdds) == kSurestClass + 1);

void TarnPlayerVolumeFadeTimerCallback(void* player)
{
    static_cast<cTarnPlayer*>(player)->ProcessVolumeFadeTimerCallback();
}

// Sums of positions and distances are made in 64 bits and brought back here, so extreme settings
// end at the limits instead of overflowing.
int32 ClampToInt32(int64 value)
{
    return int32(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}

int32 Wrapped(int64 value, int64 modulus)
{
    // An empty grid gives a modulus of zero, which % cannot take.
    return modulus == 0 ? 0 : int32(value % modulus);
}

// Positions from start to last, then from first to start - 1.
template <class tVisit> void WalkWrapped(int32 first, int32 last, int32 start, tVisit visit)
{
    // From 2 to 6 with start 4 this visits 4, 5, 6, 2, 3. The start must lie between first and
    // last, or places outside the range are visited.
    for (int32 i = start; i <= last; ++i)
        visit(i);
    for (int32 i = first; i < start; ++i)
        visit(i);
}
} // namespace

cTarnPlayer::cTarnPlayer() = default;

cTarnPlayer::~cTarnPlayer()
{
    // The fade timer holds this object as its context, so it has to be stopped before the object
    // goes.
    Shutdown();
}

cTarnCellPlayer* cTarnPlayer::CellPlayer(int32 row, int32 column) const
{
    if (row < 0 || column < 0 || row >= kGrid || column >= kGrid)
        return nullptr;
    return mCellPlayers[row][column];
}

cTarnCell* cTarnPlayer::Cell(int32 row, int32 column) const
{
    return mScore ? mScore->Cell(row, column) : nullptr;
}

int32 cTarnPlayer::CellScoreVolume()
{
    return mScore ? mScore->Settings().volume : kFullVolume;
}

bool cTarnPlayer::Init()
{
    cTarnLock lock;
    if (mInitialised)
        return true;
    if (!mScore)
        mScore = new cTarnScore;
    const tTarnScoreSettings& settings = mScore->Settings();
    // No cell has this position, so none is held back as the last removed one.
    mLastRemovedRow = mLastRemovedColumn = -1;
    mVolume = settings.volume;
    mX = mY = mZ = 1;
    mColumnMaxDistance = settings.columnMaxDistance;
    mRowMaxDistance = settings.rowMaxDistance;
    for (int32 row = 0; row < settings.rows; ++row)
    {
        for (int32 column = 0; column < settings.columns; ++column)
        {
            if (cTarnCell* cell = mScore->Cell(row, column))
            {
                // Places without a cell keep a null player, which is why the pointers are tested
                // before use.
                mCellPlayers[row][column] = new cTarnCellPlayer(this);
                mCellPlayers[row][column]->SetCell(cell);
            }
        }
    }
    mInitialised = true;
    return true;
}

bool cTarnPlayer::Init(const cHBPersistResourceKey& key)
{
    SetKey(key);
    cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                  cIHBPersistResourceManager::kServiceID>
        manager;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!manager ||
        !manager->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return false;
    cIHBPersistDBRecord* record = nullptr;
    if (!segment->OpenRecord(key, &record, 1) || !record)
        return false;
    bool loaded = false;
    cJXAutoRefCount<cTarnScore> score(new cTarnScore);
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) && serial)
    {
        if (cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(serial))
        {
            loaded = score->LoadScore(*file);
            file->Close();
        }
    }
    // The serial view is let go before the record it came from is closed.
    serial = nullptr;
    segment->CloseRecord(&record);
    // A failed load leaves any earlier score in place; only the key has changed by then.
    return loaded && Init(score, cJXString());
}

bool cTarnPlayer::LoadScore(const cIHBString& name, uint32)
{
    return Init(cJXString(name));
}

bool cTarnPlayer::Init(cTarnScore* score, const cJXString& dataDir)
{
    cTarnLock lock;
    mScore = score;
    mDataDir = dataDir;
    return Init();
}

bool cTarnPlayer::Init(const cJXString& dir, const cJXString& name)
{
    cJXAutoRefCount<cTarnScore> score(new cTarnScore);
    cJXString path(dir);
    path.Append(name);
    score->LoadScore(path);
    return Init(score, dir);
}

bool cTarnPlayer::Init(const cJXString& path)
{
    cJXPath parts(path);
    return Init(parts.GetDriveAndDirectory(), parts.GetFileNameAndExtension());
}

cITarnScore* cTarnPlayer::GetScore(uint32)
{
    return mScore;
}

bool cTarnPlayer::Shutdown()
{
    // The timer goes first, so no tick sets volumes while the cell players are being deleted.
    StopFade();
    {
        cTarnLock lock;
        if (mInitialised)
        {
            Stop();
            DeleteCellPlayers();
            mScore = nullptr;
        }
        mPlaying = mInitialised = false;
    }
    mExternal = nullptr;
    return true;
}

void cTarnPlayer::DeleteCellPlayers()
{
    for (auto& row : mCellPlayers)
        for (auto& player : row)
            player = nullptr;
}

bool cTarnPlayer::Play()
{
    cTarnLock lock;
    if (!mInitialised)
        return true;
    // A fade under way is dropped at the volume it has reached, even if the player is already
    // playing.
    if (mFading)
        StopFade();
    if (mPlaying)
        return true;
    const tTarnScoreSettings& settings = mScore->Settings();
    mManual = false;
    mTempo = settings.tempo;
    // Starts the bar on its change beat where it can: with 4 beats the count begins at 3, which
    // ProcessBeat treats as a change beat, so the first update may already start a cell. With 2
    // beats it begins at 2.
    mBeatBase = settings.beatsPerBar >= 3 ? settings.beatsPerBar - 1 : settings.beatsPerBar;
    mBeatInBar = mBeatCounter = mBeatBase;
    UpdatePlayerInfo();
    mBeatTimer = std::make_unique<cJXTimer>();
    mBeatTimer->Start();
    SetXPos(settings.startX);
    SetYPos(settings.startY);
    mPlaying = true;
    if (cIHBSndSys* sounds = JX::SS())
        sounds->RegisterTarget(this, cIHBSndSys::kIntervalSlow);
    return true;
}

bool cTarnPlayer::Play(int32 volume)
{
    SetVolume(volume);
    return Play();
}

bool cTarnPlayer::Stop()
{
    cTarnLock lock;
    StopNoLock();
    return true;
}

// Needs the lock held by the caller: Stop, FadeVolume and, through FinishFade, Update get here.
void cTarnPlayer::StopNoLock()
{
    if (!mInitialised || !mPlaying)
        return;
    if (cIHBSndSys* sounds = JX::SS())
        sounds->UnregisterTarget(this);
    StopFade();
    mBeatTimer.reset();
    for (auto& row : mCellPlayers)
        for (auto& player : row)
            if (player && player->IsBusy())
                player->Stop();
    mPlaying = false;
}

bool cTarnPlayer::SetVolume(int32 volume)
{
    cTarnLock lock;
    return SetVolumeNoLock(volume);
}

bool cTarnPlayer::SetVolumeNoLock(int32 volume)
{
    if (!mInitialised)
        return true;
    mVolume = volume;
    for (auto& row : mCellPlayers)
        for (auto& player : row)
            if (player)
                player->SetVol(volume);
    return true;
}

bool cTarnPlayer::FadeVolume(int32 timeMs, int32 target, bool stopAtEnd)
{
    cTarnLock lock;
    if (!mInitialised || !mPlaying)
        return true;
    mStopAtFadeEnd = stopAtEnd;
    mFadeTarget = target;
    const int64 change = int64(target) - mVolume;
    // A change of -80 gives 20 steps of -4. The division drops the remainder, so a change of 59
    // gives steps of 2 and runs for 30 ticks instead of 20.
    mFadeStep = ClampToInt32(change / kFadeSteps);
    // Less than one unit per step cannot be faded, so the volume jumps to the target, and
    // stopAtEnd then stops the player whether the volume rose or fell.
    if (change > -kFadeSteps && change < kFadeSteps)
    {
        StopFade();
        SetVolumeNoLock(target);
        if (stopAtEnd)
            StopNoLock();
        return true;
    }
    // A running fade keeps its timer and period; only the target, step and stop flag change, and
    // timeMs goes unused.
    if (mFading)
        return true;
    // A fade too short for twenty ticks still ticks, every millisecond.
    mFadePeriodMs = uint32(std::max<int32>(timeMs / kFadeSteps, 1));
    mFadeEnded = false;
    mFadeTimer = std::make_unique<cJXCallbackTimer>();
    mFadeTimer->SetCallbackFunction(&TarnPlayerVolumeFadeTimerCallback, this);
    mFadeTimer->SetResolution(kFadeResolution);
    // Set before the timer starts, because a tick does nothing while this is false.
    mFading = true;
    mFadeTimer->StartPeriodic(mFadePeriodMs, nullptr);
    return true;
}

// Only marks the end in mFadeEnded. FinishFade does the rest from Update, because StopFade would
// destroy the timer within its own callback.
void cTarnPlayer::ProcessVolumeFadeTimerCallback()
{
    // Never waits: a busy moment only stretches the fade.
    if (g_TarnSection.TryLock() == 0)
        return;
    if (mFading && !mFadeEnded)
    {
        const int32 volume = std::clamp<int32>(ClampToInt32(int64(mVolume) + mFadeStep), 0, kFullVolume);
        SetVolumeNoLock(volume);
        // Compared by direction, since truncated steps may pass the target without meeting it.
        if ((mFadeStep > 0 && volume >= mFadeTarget) || (mFadeStep < 0 && volume <= mFadeTarget) ||
            mFadeStep == 0)
            mFadeEnded = true;
    }
    g_TarnSection.Unlock();
}

void cTarnPlayer::FinishFade()
{
    if (!mFadeEnded)
        return;
    // A rising fade does not stop the player here, whatever was asked.
    const bool stop = mStopAtFadeEnd && mFadeStep < 0;
    StopFade();
    if (stop)
        StopNoLock();
}

void cTarnPlayer::StopFade()
{
    if (mFadeTimer)
        mFadeTimer->Stop();
    mFading = false;
    mFadeEnded = false;
    mFadeTimer.reset();
}

bool cTarnPlayer::Update(int32)
{
    cTarnLock lock;
    FinishFade();
    if (!mInitialised || !mPlaying || mPaused || !mBeatTimer)
        return true;
    const int32 minimum = GetMinCellsPlaying();
    const int32 maximum = GetMaxCellsPlaying();
    const int32 beatsPerBar = mScore->Settings().beatsPerBar;
    unsigned long long elapsed = 0;
    mBeatTimer->GetElapsedTime(elapsed);
    // Kept across the beats of one update, so a group that lost a cell is still favoured by later
    // beats until another cell is removed.
    int32 group = 0;
    // Beat times in 64 bits, so the count goes on past a 32-bit product.
    for (int32 beats = 0; mTempo > 0 && beats < kMaxBeatsPerUpdate; ++beats)
    {
        // Three beats past the base at tempo 120 are due at 3 * 60000 / 120 = 1500 ms. A result of
        // zero, as just after Play, is due at once. The loop condition keeps a tempo of zero away
        // from this division.
        const int64 due = (mBeatCounter - mBeatBase) * 60000 / mTempo;
        if (due > 0 && elapsed < uint64(due))
            break;
        // The clock and the count start over together, so that due times match again; the next
        // beat has a due time of zero and runs on the next update.
        if (elapsed > kClockRestartMs)
        {
            mBeatBase = mBeatInBar = mBeatCounter = beatsPerBar;
            mBeatTimer->Restart();
            break;
        }
        ProcessBeat(minimum, maximum, group);
        // A stop during the beat has dropped mBeatTimer, so the loop must end.
        if (!mPlaying)
            break;
    }
    return true;
}

void cTarnPlayer::ProcessBeat(int32 minimum, int32 maximum, int32& group)
{
    const int64 beatsPerBar = mScore->Settings().beatsPerBar;
    // With 8 beats in a bar the changes fall on beats 7 and 2; with 4 only on beat 3, because -2
    // never comes up.
    if (mBeatInBar == beatsPerBar - 1 || mBeatInBar == beatsPerBar - 6)
    {
        int32 removedProbability = 0;
        // Removal goes first, so the dying cell's group and place can go to the cell added next.
        RemoveOnChangeBeat(minimum, group, removedProbability);
        AddOnChangeBeat(minimum, maximum, group, removedProbability);
    }
    UpdateCellPlayers();
    mBeatInBar = mBeatInBar >= beatsPerBar ? 1 : mBeatInBar + 1;
    ++mBeatCounter;
}

void cTarnPlayer::RemoveOnChangeBeat(int32 minimum, int32& group, int32& probability)
{
    int32 row = 0;
    int32 column = 0;
    // When nothing is removed, group keeps its earlier value. At exactly the minimum a cell may
    // still go.
    if (NumCellsPlaying() < minimum || mManual || mScore->Settings().blockMode == 0 ||
        !GetCellToSubtract(row, column))
        return;
    // A dying cell no longer counts against the maximum and no longer blocks its group or the
    // cells that exclude it.
    mCellPlayers[row][column]->SetDying(true);
    cTarnCell* cell = mScore->Cell(row, column);
    const bool grouped = cell && cell->GetGroupId() != 0;
    group = grouped ? int32(cell->GetGroupId()) : 0;
    probability = grouped ? cell->GetProbability() : 0;
}

void cTarnPlayer::AddOnChangeBeat(int32 minimum, int32 maximum, int32 group, int32 removedProbability)
{
    // With 5 busy, 1 of them dying and a maximum of 5, there is room for one more.
    const int32 busy = NumCellsBusy() - NumCellsDying();
    if (busy >= maximum || mPlayPercent == 0 || mFading || mManual)
        return;
    int32 row = 0;
    int32 column = 0;
    bool found = GetCellToAdd(row, column, group);
    // A group that lost a likely cell gets two more tries to sound again.
    if (!found && removedProbability == 19 && group != 0)
        found = GetCellToAdd(row, column, group) || GetCellToAdd(row, column, group);
    // Each try makes new draws, so asking again can find a cell where the last try found none.
    if (!found && busy < minimum)
        found = GetCellToAdd(row, column, group);
    if (found)
        StartCell(row, column);
}

void cTarnPlayer::StartCell(int32 row, int32 column)
{
    cTarnCellPlayer* player = mCellPlayers[row][column];
    // With no division enabled there is no place for the cell, and it is not started.
    if (!player || !CalculateCellplayer3DPosition(player))
        return;
    player->SetCell(mScore->Cell(row, column));
    player->SetExternalSoundSystemInterface(mExternal);
    player->Start();
}

void cTarnPlayer::UpdateCellPlayers()
{
    for (auto& row : mCellPlayers)
        for (auto& player : row)
            if (player)
                player->Update();
}

template <class tCount> int32 cTarnPlayer::CountCellPlayers(tCount counts)
{
    int32 count = 0;
    for (auto& row : mCellPlayers)
        for (auto& player : row)
            count += player && counts(*player);
    return count;
}

int32 cTarnPlayer::NumCellsBusy()
{
    return CountCellPlayers([](cTarnCellPlayer& player) { return player.IsBusy(); });
}

int32 cTarnPlayer::NumCellsDying()
{
    return CountCellPlayers([](cTarnCellPlayer& player) { return player.IsDying(); });
}

int32 cTarnPlayer::NumCellsPlaying()
{
    return CountCellPlayers([](cTarnCellPlayer& player) { return player.IsPlaying(); });
}

int32 cTarnPlayer::GetFirstSelectableRow()
{
    // With mY 5 and a distance of 2 the area covers rows 3 to 7, cut off at the edges of the grid.
    return ClampToInt32(std::max<int64>(int64(mY) - mRowMaxDistance, 0));
}

int32 cTarnPlayer::GetLastSelectableRow()
{
    const int32 rows = mScore ? mScore->Settings().rows : 0;
    return ClampToInt32(std::min<int64>(int64(mY) + mRowMaxDistance, rows - 1));
}

int32 cTarnPlayer::GetFirstSelectableColumn()
{
    return ClampToInt32(std::max<int64>(int64(mX) - mColumnMaxDistance, 0));
}

int32 cTarnPlayer::GetLastSelectableColumn()
{
    const int32 columns = mScore ? mScore->Settings().columns : 0;
    return ClampToInt32(std::min<int64>(int64(mX) + mColumnMaxDistance, columns - 1));
}

bool cTarnPlayer::CellIsInSelectionArea(int32 row, int32 column)
{
    return std::abs(int64(row) - mY) <= mRowMaxDistance && std::abs(int64(column) - mX) <= mColumnMaxDistance;
}

// Counts what the area can sound at once. A group counts as one voice, since IsBlockedByGroup
// keeps a second member from starting: three cells in no group and four of group 2 make 7 cells
// but 4 voices. Must run again whenever mX or mY changes.
void cTarnPlayer::UpdatePlayerInfo()
{
    mAreaCellCount = 0;
    mVoices = 0;
    if (!mScore)
        return;
    bool groupSeen[kMaxGroup + 1] = {};
    for (int32 row = GetFirstSelectableRow(); row <= GetLastSelectableRow(); ++row)
    {
        for (int32 column = GetFirstSelectableColumn(); column <= GetLastSelectableColumn(); ++column)
        {
            cTarnCell* cell = mScore->Cell(row, column);
            if (!cell)
                continue;
            ++mAreaCellCount;
            const uint32 group = cell->GetGroupId();
            if (group == 0)
                ++mVoices;
            else if (group <= uint32(kMaxGroup) && !groupSeen[group])
            {
                groupSeen[group] = true;
                ++mVoices;
            }
        }
    }
}

int32 cTarnPlayer::GetMinCellsPlaying()
{
    if (!mScore)
        return 0;
    const tTarnScoreSettings& settings = mScore->Settings();
    // With a single column or row the span would be zero and could not divide.
    const int64 columnSpan = settings.columns > 1 ? settings.columns - 1 : 1;
    const int64 rowSpan = settings.rows > 1 ? settings.rows - 1 : 1;
    // At 50 percent, with a minimum of 6, 11 columns, a column gradient of 4, mX 4 and no row
    // gradient, this gives 3 + 5 * 4 / 10 = 5. The cap at mVoices below keeps the minimum within
    // what the area can sound.
    const int64 minimum = int64(mPlayPercent) * settings.minCellsPlaying / 100 +
                          (int64(mX) + 1) * settings.columnGradient / columnSpan +
                          (int64(mY) + 1) * settings.rowGradient / rowSpan;
    return ClampToInt32(std::min<int64>(minimum, mVoices));
}

int32 cTarnPlayer::GetMaxCellsPlaying()
{
    // Truncates: 50 percent of 5 is 2, and a low percentage can give 0, at which no cell is added.
    return mScore ? ClampToInt32(int64(mPlayPercent) * mScore->Settings().maxCellsPlaying / 100) : 0;
}

std::vector<uint32> cTarnPlayer::BusyGroups()
{
    std::vector<uint32> groups;
    for (int32 row = 0; row < kGrid; ++row)
    {
        for (int32 column = 0; column < kGrid; ++column)
        {
            cTarnCellPlayer* player = mCellPlayers[row][column];
            cTarnCell* cell = mScore->Cell(row, column);
            if (player && cell && player->IsBusy() && !player->IsDying())
                groups.push_back(cell->GetGroupId());
        }
    }
    // The binary search in IsBlockedByGroup needs them in order.
    std::sort(groups.begin(), groups.end());
    return groups;
}

bool cTarnPlayer::IsBlockedByGroup(uint32 group)
{
    if (mBusyGroups)
        return std::binary_search(mBusyGroups->begin(), mBusyGroups->end(), group);
    for (int32 row = 0; row < kGrid; ++row)
    {
        for (int32 column = 0; column < kGrid; ++column)
        {
            cTarnCellPlayer* player = mCellPlayers[row][column];
            cTarnCell* cell = mScore->Cell(row, column);
            if (player && cell && cell->GetGroupId() == group && player->IsBusy() && !player->IsDying())
                return true;
        }
    }
    return false;
}

bool cTarnPlayer::IsBlockedByExclusions(cTarnCell& cell)
{
    const tTarnScoreSettings& settings = mScore->Settings();
    for (const cJXPoint& point : cell.Exclusions())
    {
        // A point holds the column in x and the row in y.
        if (point.x < 0 || point.y < 0 || point.x >= settings.columns || point.y >= settings.rows)
            continue;
        cTarnCellPlayer* player = CellPlayer(point.y, point.x);
        if (player && mScore->Cell(point.y, point.x) && player->IsBusy() && !player->IsDying())
            return true;
    }
    return false;
}

// Returns a rank, not a percentage: 0 cannot start, 1 won its draw, 2 belongs to the favoured
// group, 100 is of the surest class and 101 is both. GetCellToAdd takes the highest, so a won draw
// counts only when nothing ranks above it.
int32 cTarnPlayer::ProbOfCellStarting(int32 row, int32 column, int32 group)
{
    cTarnCell* cell = Cell(row, column);
    cTarnCellPlayer* player = CellPlayer(row, column);
    // The cell that SubtractCell last recorded is held back until another takes its place.
    if (!cell || !player || player->IsDead() || player->IsBusy() || !CellIsInSelectionArea(row, column) ||
        (row == mLastRemovedRow && column == mLastRemovedColumn))
        return 0;
    const uint32 cellGroup = cell->GetGroupId();
    if ((cellGroup != 0 && IsBlockedByGroup(cellGroup)) || IsBlockedByExclusions(*cell))
        return 0;
    // A class outside 0..20 is corrected in the cell itself, so later readers see the clamped
    // value.
    int32 probability = cell->GetProbability();
    if (probability > kSurestClass)
        cell->SetProbability(probability = kSurestClass);
    if (probability < 0)
        cell->SetProbability(probability = 0);
    if (probability == 0)
        return 0;
    const bool sameGroup = group != 0 && uint32(group) == cellGroup;
    if (probability == kSurestClass)
        return sameGroup ? 101 : 100;
    // Guards the division below when the area holds no counted cells.
    if (mAreaCellCount == 0)
        mAreaCellCount = 10;
    if (sameGroup)
        return 2;
    // Class 10 has 32767, so in an area of 9 cells it passes when rand gives less than 3640.
    return std::rand() < kStartOdds[probability] / mAreaCellCount ? 1 : 0;
}

bool cTarnPlayer::GetCellToAdd(int32& row, int32& column, int32 group)
{
    if (!mScore)
        return false;
    const tTarnScoreSettings& settings = mScore->Settings();
    // One draw serves both: bits 8 to 15 choose the row and the low 8 bits the column. With mY 5,
    // a distance of 2 and a row byte of 18, the search starts at row 5 - 2 + 18 % 5 = 6.
    const uint32 n = mRandom.RandomUint32Uniform();
    const int32 startRow = std::clamp<int64>(int64(mY) - mRowMaxDistance +
                                                 Wrapped((n >> 8) & 0xFF, 2 * int64(mRowMaxDistance) + 1),
                                             0, settings.rows - 1);
    const int32 startColumn = std::clamp<int64>(int64(mX) - mColumnMaxDistance +
                                                    Wrapped(n & 0xFF, 2 * int64(mColumnMaxDistance) + 1),
                                                0, settings.columns - 1);
    int32 best = 0;
    // Nothing starts or stops during the search: the playing groups are
    // gathered once rather than for every cell.
    mBusyGroups = BusyGroups();
    WalkWrapped(GetFirstSelectableRow(), GetLastSelectableRow(), startRow,
                [&](int32 r)
                {
                    WalkWrapped(GetFirstSelectableColumn(), GetLastSelectableColumn(), startColumn,
                                [&](int32 c)
                                {
                                    const int32 chance = ProbOfCellStarting(r, c, group);
                                    // Only a higher rank replaces the best, so among equals the
                                    // first one met wins; the random start keeps that from
                                    // favouring the same corner each time.
                                    if (chance > best)
                                    {
                                        best = chance;
                                        row = r;
                                        column = c;
                                    }
                                });
                });
    // The snapshot is out of date as soon as a cell starts or stops, so it must not outlive the
    // search.
    mBusyGroups.reset();
    return best > 0;
}

// A cell left outside the area by a move goes first; only if there is none is one inside picked.
bool cTarnPlayer::GetCellToSubtract(int32& row, int32& column)
{
    if (!mScore)
        return false;
    const tTarnScoreSettings& settings = mScore->Settings();
    const uint32 n = mRandom.RandomUint32Uniform();
    const int32 startRow = Wrapped((n >> 8) & 0xFF, settings.rows);
    const int32 startColumn = Wrapped(n & 0xFF, settings.columns);
    auto removable = [this](int32 r, int32 c)
    {
        cTarnCellPlayer* player = CellPlayer(r, c);
        return Cell(r, c) && player && player->IsPlaying() && !player->IsDying();
    };
    bool found = false;
    WalkWrapped(0, settings.rows - 1, startRow,
                [&](int32 r)
                {
                    WalkWrapped(0, settings.columns - 1, startColumn,
                                [&](int32 c)
                                {
                                    // WalkWrapped cannot be left early, so found makes it pass
                                    // over the rest.
                                    if (!found && removable(r, c) && !CellIsInSelectionArea(r, c))
                                    {
                                        found = true;
                                        row = r;
                                        column = c;
                                    }
                                });
                });
    if (found)
        return true;
    // Inside the area the surest cells are never the ones to go.
    std::vector<std::pair<int32, int32>> candidates;
    for (int32 r = GetFirstSelectableRow(); r <= GetLastSelectableRow(); ++r)
        for (int32 c = GetFirstSelectableColumn(); c <= GetLastSelectableColumn(); ++c)
            if (removable(r, c) && Cell(r, c)->GetProbability() != kSurestClass)
                candidates.emplace_back(r, c);
    if (candidates.empty())
        return false;
    std::tie(row, column) = candidates[mRandom.RandomUint32Uniform() % candidates.size()];
    return true;
}

void cTarnPlayer::SubtractCell(int32 row, int32 column)
{
    mLastRemovedRow = row;
    mLastRemovedColumn = column;
    cTarnCellPlayer* player = CellPlayer(row, column);
    if (player && player->IsBusy())
        player->Stop();
}

// The start here skips the checks of ProbOfCellStarting, so groups, exclusions and the maximum do
// not hold it back.
void cTarnPlayer::ToggleCell(int32 row, int32 column)
{
    cTarnCellPlayer* player = CellPlayer(row, column);
    if (player && player->IsBusy())
        SubtractCell(row, column);
    else if (player)
        StartCell(row, column);
}

bool cTarnPlayer::CalculateCellplayer3DPosition(cTarnCellPlayer* player)
{
    return player && mDivisions.Place(*player, mRandom);
}

int32 cTarnPlayer::ClampPosition(int32 value, int32 count, int32 distance) const
{
    // The value is in thousandths of the grid: 500 with a count of 20 gives index 10.
    int64 index = int64(value) * count / 1000;
    if (mScore->Settings().blockMode != 0)
    {
        const int64 block = 2 * int64(distance) + 1;
        // Moves to the middle of the block: with a distance of 2 the blocks are 5 wide, and 10 to
        // 14 all become 12.
        index = index + distance - (block == 0 ? 0 : index % block);
    }
    // Keeps the whole area within the grid; with a count of 20 and a distance of 2 that leaves 2
    // to 17.
    index = std::min<int64>(std::max<int64>(index, distance), int64(count) - distance - 1);
    // In a grid narrower than the area the limits cross, and this brings the index back inside.
    return int32(std::min<int64>(std::max<int64>(index, 0), count - 1));
}

bool cTarnPlayer::SetXPos(int32 x)
{
    if (!mInitialised)
        return true;
    mX = ClampPosition(x, mScore->Settings().columns, mColumnMaxDistance);
    UpdatePlayerInfo();
    return true;
}

bool cTarnPlayer::SetYPos(int32 y)
{
    if (!mInitialised)
        return true;
    mY = ClampPosition(y, mScore->Settings().rows, mRowMaxDistance);
    UpdatePlayerInfo();
    return true;
}

bool cTarnPlayer::SetZoom(int32 zoom)
{
    if (mInitialised)
        mZoom = zoom;
    return true;
}

// Scales both the minimum and the maximum; at 0 AddOnChangeBeat adds nothing.
bool cTarnPlayer::SetPlayPercent(int32 percent)
{
    if (mInitialised)
        mPlayPercent = percent;
    return true;
}

bool cTarnPlayer::SetManual(bool manual)
{
    // Play clears this when it starts, so it has to be set afterwards. Cells already sounding are
    // still updated.
    if (mInitialised)
        mManual = manual;
    return true;
}

bool cTarnPlayer::SetTempo(int32 tempo)
{
    cTarnLock lock;
    // Play loads the tempo from the score, so a change made before it has nothing to act on.
    if (mPlaying && tempo != mTempo && mBeatTimer)
    {
        mTempo = tempo;
        mBeatTimer->Restart();
        // The clock is back at zero, so the next beat is due mBeatInBar beats from now: beat 2 at
        // tempo 120 gives 1000 ms.
        mBeatCounter = mBeatBase + mBeatInBar;
    }
    return true;
}

cITarnCellPlayer* cTarnPlayer::GetCellPlayer(uint32 row, uint32 column, uint32)
{
    return row < uint32(kGrid) && column < uint32(kGrid) ? mCellPlayers[row][column] : nullptr;
}

bool cTarnPlayer::Reseed(uint32 seed)
{
    mRandom.Seed(seed);
    mBeatInBar = 0;
    mBeatCounter = 1;
    mBeatBase = 0;
    mLastRemovedRow = mLastRemovedColumn = 0;
    UpdatePlayerInfo();
    // Starting over lets the new seed shape the playing from its first beat; Play sets the beat
    // counts again from the score and ends manual mode.
    if (mPlaying)
    {
        Stop();
        Play();
    }
    return true;
}

bool cTarnPlayer::SetHeadRelative(bool relative)
{
    mDivisions.SetHeadRelative(relative);
    return true;
}

bool cTarnPlayer::SetMinMaxDistance(uint32 minimum, uint32 maximum)
{
    mDivisions.SetMinMaxDistance(minimum, maximum);
    return true;
}

bool cTarnPlayer::SetDivisionEnabled(uint32 x, uint32 z, bool enabled)
{
    return mDivisions.SetDivisionEnabled(x, z, enabled);
}

bool cTarnPlayer::SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz)
{
    return mDivisions.SetDivision3DPosition(x, z, px, py, pz);
}

bool cTarnPlayer::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}

bool cTarnPlayer::SetExternalSoundSystemInterface(cIExternalSoundSystem* system)
{
    mExternal = system;
    return true;
}

void cTarnPlayer::SetSelectionAreaMaxDistances(int32 row, int32 column)
{
    // Init overwrites these with the score's distances. The cell and voice counts stay as they are
    // until UpdatePlayerInfo next runs, for instance through SetXPos.
    mRowMaxDistance = row;
    mColumnMaxDistance = column;
}

void cTarnPlayer::GetSelectionAreaMaxDistances(int32& row, int32& column)
{
    row = mRowMaxDistance;
    column = mColumnMaxDistance;
}
