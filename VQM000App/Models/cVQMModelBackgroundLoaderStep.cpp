/*
 * Does the loading step: it walks cells of the front task in rounds, fetches the model resources
 * of their occupants and queues the walked cells for hand-over. Each round spends a budget that
 * the cells' costs use up, and time is checked between rounds. The lock is let go while resources
 * are fetched, so the load number is compared again afterwards and outdated work is thrown away.
 * The step ends when time is up, the cell list is full, loading is suspended, no task is left or
 * the load has changed.
 */
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

#include <cmath>
#include <vector>

namespace
{
constexpr uint32 kLoaderModelResourceIID = 0x456B8F1D;

bool CollectLoaderOccupant(cIVQMOccupant* occupant, void* data)
{
    // The cast from void* is unchecked, so data must be exactly the vector type that
    // OccupantsInCell passes.
    static_cast<std::vector<cJXAutoRefCount<cIVQMOccupant>>*>(data)->emplace_back(occupant);
    return true;
}
} // namespace

std::vector<cJXAutoRefCount<cIVQMOccupant>>
cVQMModelBackgroundLoader::OccupantsInCell(const VQMPoint<int>& cell, cIVQMOccupantFilter* filter) const
{
    std::vector<cJXAutoRefCount<cIVQMOccupant>> found;
    if (!mpOccupantManager)
        return found;
    // The same corner is given for both ends, which limits the search to this one cell.
    const int corner[2] = {cell.x, cell.z};
    mpOccupantManager->IterateOccupantsByStandardCityCell(CollectLoaderOccupant, &found, corner, corner,
                                                          filter);
    return found;
}

float cVQMModelBackgroundLoader::ProgressOf(int32 ringCount, size_t visitedCells, int32 visibleCells)
{
    // The visited cells are those still waiting for hand-over, so progress also rises as batches
    // are taken away. Ring 10 with 100 cells waiting gives 20 * 20 - 100 = 300, whose root is
    // floored to 17; with 46 visible cells that is 17 / 47, about 0.36. A walk wider than the view
    // can pass 1.
    const double span = 2.0 * double(ringCount);
    const double square = span * span - double(visitedCells);
    // Early in a walk the visited cells can outnumber the square: no progress.
    if (square <= 0.0)
        return 0.0f;
    return float(std::floor(std::sqrt(square)) / (double(visibleCells) + 1.0));
}

void cVQMModelBackgroundLoader::ThreadFunction()
{
    mStepTimer.Restart();
    cVQMModelBackgroundLoaderTuning tuning;
    {
        cJXAutoLock lock(mLock);
        tuning = mTuning;
    }
    // Starting with a budget lets the first round run before any look at the clock, so a tick
    // makes some headway even with a tiny time limit. At the default costs a round covers one
    // occupied cell or about ten empty ones.
    float budget = tuning.BudgetRefill(0.0f);
    for (;;)
    {
        uint32 load = 0;
        float progress = 0.0f;
        {
            cJXAutoLock lock(mLock);
            if (mTasks.empty() || mbSuspended)
                break;
            tTask& task = mTasks.front();
            if (budget <= 0.0f)
            {
                unsigned long long elapsed = 0;
                mStepTimer.GetElapsedTime(elapsed);
                if (double(elapsed) >= double(tuning.StepTimeLimit(task.mProgress)))
                    break;
                budget = tuning.BudgetRefill(task.mProgress);
            }
            if (task.mState == 0)
                BeginLoadTask(task);
            load = mLoad;
            progress = task.mProgress;
        }
        const bool room = ContinueLoadTask(tuning, load, progress, budget);
        // RecordProgress stands first so that progress is stored, and a finished task removed,
        // even when the cell list is full.
        if (!RecordProgress(load) || !room)
            break;
    }
    cJXAutoLock lock(mLock);
    // Lets the simulation run again before the whole rectangle is walked, by default once progress
    // passes 0.7. The finishing task queues another resume, which then does nothing.
    if (mbSimulationPaused && mProgress > mTuning.mResumeProgress)
        QueueMessage(kResumeSimulation);
}

bool cVQMModelBackgroundLoader::RecordProgress(uint32 load)
{
    cJXAutoLock lock(mLock);
    if (load != mLoad || mTasks.empty())
        return false;
    tTask& task = mTasks.front();
    task.mProgress = mProgress = ProgressOf(mSpiral.GetRing(), mVisitedCells.size(), mVisibleCells);
    if (task.mState == 2)
        mTasks.pop_front();
    return true;
}

bool cVQMModelBackgroundLoader::ContinueLoadTask(const cVQMModelBackgroundLoaderTuning& tuning, uint32 load,
                                                 float progress, float& budget)
{
    // A refill curve can yield zero or less. No cell is walked then, and the caller looks at the
    // clock again.
    if (budget <= 0.0f)
    {
        budget = -1.0f;
        return HasRoomForCells(tuning);
    }
    bool added = false;
    for (;;)
    {
        VQMPoint<int> cell;
        int zoom = 0, rotation = 0;
        {
            cJXAutoLock lock(mLock);
            if (load != mLoad)
                return false;
            if (!HasRoomForCells(tuning))
            {
                // A budget below zero makes the caller check the time before it starts another
                // round.
                budget = -1.0f;
                if (added)
                    QueueMessage(kProcessVisitedCells);
                return false;
            }
            if (!TakeNextCell(cell))
            {
                FinishFrontTask(added);
                budget = -1.0f;
                return HasRoomForCells(tuning);
            }
            zoom = mZoom;
            rotation = mRotation;
        }
        // With loading disabled a cell costs nothing, so the round runs on until the list is full
        // or the spiral ends, and the cells are still handed over.
        const float cost =
            tuning.mbLoadingEnabled ? PreloadCell(cell, zoom, rotation, tuning, progress) : 0.0f;
        {
            cJXAutoLock lock(mLock);
            // The load may have changed while the lock was free; the cell then belongs to a
            // dropped walk and is not recorded.
            if (load != mLoad)
                return false;
            mVisitedCells.push_back({cell, load});
            added = true;
            budget -= cost;
            if (budget > 0.0f)
                continue;
            budget = -1.0f;
            QueueMessage(kProcessVisitedCells);
            return HasRoomForCells(tuning);
        }
    }
}

bool cVQMModelBackgroundLoader::HasRoomForCells(const cVQMModelBackgroundLoaderTuning& tuning)
{
    cJXAutoLock lock(mLock);
    // At the default limit of 1000 a cell is still taken with 999 waiting. At 1000 the walk rests
    // until a hand-over removes some.
    return mVisitedCells.size() < size_t(tuning.mMaxVisitedCells);
}

bool cVQMModelBackgroundLoader::TakeNextCell(VQMPoint<int>& cell)
{
    if (mbSpiralDone)
        return false;
    if (mSpiral.GetNext(cell.x, cell.z))
        return true;
    // Remembers the end, so the iterator is not asked again after it has run out.
    mbSpiralDone = true;
    return false;
}

void cVQMModelBackgroundLoader::FinishFrontTask(bool addedCells)
{
    if (!mTasks.empty())
        mTasks.front().mState = 2;
    if (addedCells)
        QueueMessage(kProcessVisitedCells);
    // The count goes in together with its notice, one for one, as HandleMessage pops them in
    // pairs. The last cells are queued ahead of the notice, so the model maker gets them before it
    // hears of completion. The caller holds mLock.
    mCompletionCancels.push_back(mCancels);
    QueueMessage(kLoadCompleted);
    QueueMessage(kResumeSimulation);
}

float cVQMModelBackgroundLoader::PreloadCell(const VQMPoint<int>& cell, int zoom, int rotation,
                                             const cVQMModelBackgroundLoaderTuning& tuning, float progress)
{
    // Only the step uses this filter, so setting it here races with nothing.
    mpStepFilter->SetZoomAndRotation(zoom, rotation);
    const auto occupants = OccupantsInCell(cell, mpStepFilter);
    for (const auto& occupant : occupants)
        LoadResourcesForOccupant(occupant, zoom, rotation);
    // The cost is per cell, however many occupants it holds.
    return occupants.empty() ? tuning.EmptyCellCost(progress) : tuning.OccupiedCellCost(progress);
}

void cVQMModelBackgroundLoader::LoadResourcesForOccupant(cIVQMOccupant* occupant, int zoom, int rotation)
{
    if (!mpResourceManager)
        return;
    uint32 state = 0;
    int32 orientation = 0;
    cVQMModelMakerUtility::GetOccupantOrientationAndState(occupant, state, orientation);
    // Its presence marks world models, whatever it holds, as for the model
    // maker that makes them.
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    const bool worldModel = holder && holder->HasProperty(cVQMModelMakerUtility::kWorldModelProperty);
    std::vector<uint32> ids;
    uint32 type = 0, group = 0;
    cVQMModelMakerUtility::GetAllModelInstanceIDs(ids, nullptr, occupant, zoom, rotation, orientation,
                                                  worldModel, state, &type, &group);
    for (uint32 id : ids)
    {
        if (id == 0)
            continue;
        cIHBUnknown* resource = nullptr;
        if (mpResourceManager->GetResource({type, group, id}, kLoaderModelResourceIID,
                                           reinterpret_cast<void**>(&resource), 0, nullptr) &&
            resource)
            KeepResource(resource);
    }
}

void cVQMModelBackgroundLoader::KeepResource(cIHBUnknown* resource)
{
    bool kept = false;
    {
        cJXAutoLock lock(mLock);
        // A resource shared by several occupants is inserted once; the extra reference from a
        // later fetch is released below, outside the lock. The set keeps its reference until the
        // next start or cancel.
        kept = mResourceSet.insert(resource).second;
    }
    // The set holds one reference per resource.
    if (!kept)
        resource->Release();
}
