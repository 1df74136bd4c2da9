/*
 * Runs one tick of the loader: the loading step, then the messages that it and the start of a load
 * have queued. Messages are handled in order from a copy of the queue, and the first one that
 * reports unfinished work stops the pass. Each message is decided under mLock and acted on after
 * it, so the simulator and the model maker are called with the lock free.
 */
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "VQM000App/Models/cIVQMModelLoadClient.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <vector>

void cVQMModelBackgroundLoader::ProcessBackgroundThreadToMainThreadCommunications()
{
    ThreadFunction();
    HandleMainThreadMessages();
}

void cVQMModelBackgroundLoader::HandleMainThreadMessages()
{
    std::vector<eMainThreadMessageID> queue;
    {
        cJXAutoLock lock(mLock);
        if (!mbMessagesPending)
            return;
        queue = mMainThreadMessages;
    }
    mBatchTimer.Restart();
    size_t handled = 0;
    // With pause, cells and completion queued, an unfinished hand-over of the cells leaves handled
    // at 1. Just the pause is erased, and the completion waits behind the cells. Erasing by count
    // works because other code only appends to the queue.
    while (handled < queue.size() && HandleMessage(queue[handled]))
        ++handled;
    // An unfinished hand-over stays at the front for the next tick; what the
    // step queued meanwhile stays behind it.
    cJXAutoLock lock(mLock);
    mMainThreadMessages.erase(mMainThreadMessages.begin(),
                              mMainThreadMessages.begin() + std::ptrdiff_t(handled));
    mbMessagesPending = !mMainThreadMessages.empty();
}

bool cVQMModelBackgroundLoader::HandleMessage(eMainThreadMessageID message)
{
    bool call = false;
    int zoom = 0;
    {
        cJXAutoLock lock(mLock);
        zoom = mZoom;
        switch (message)
        {
        case kProcessVisitedCells:
            call = !mVisitedCells.empty();
            break;
        case kLoadCompleted:
        {
            // A load cancelled after its notice was queued did not complete.
            const bool cancelled = !mCompletionCancels.empty() && mCompletionCancels.front() != mCancels;
            // One count is popped per notice, delivered or not, to keep the two queues in step. A
            // notice queued at count 2 is silenced once a cancel has made the count 3.
            if (!mCompletionCancels.empty())
                mCompletionCancels.pop_front();
            call = mpModelMaker != nullptr && !cancelled;
            break;
        }
        case kPauseSimulation:
            // A repeated pause or resume finds the flag already set that way and makes no call, so
            // duplicates in the queue do no harm.
            call = !mbSimulationPaused;
            mbSimulationPaused = true;
            break;
        case kResumeSimulation:
            call = mbSimulationPaused;
            mbSimulationPaused = false;
            break;
        }
    }
    if (!call)
        return true;
    switch (message)
    {
    case kProcessVisitedCells:
        return ProcessLoadedCells();
    case kLoadCompleted:
        mpModelMaker->LoadForZoomLevelCompleted(zoom);
        break;
    case kPauseSimulation:
        if (mpSimulator)
            mpSimulator->HiddenPause();
        break;
    case kResumeSimulation:
        if (mpSimulator)
            mpSimulator->HiddenResume();
        break;
    }
    return true;
}

bool cVQMModelBackgroundLoader::ProcessLoadedCells()
{
    std::vector<tVisitedCell> cells;
    int zoom = 0, rotation = 0;
    float batchMinimum = 0.0f, batchTimeLimit = 0.0f;
    {
        cJXAutoLock lock(mLock);
        cells = mVisitedCells;
        zoom = mZoom;
        rotation = mRotation;
        const float progress = mTasks.empty() ? 0.0f : mTasks.front().mProgress;
        batchMinimum = mTuning.BatchMinimum(progress);
        batchTimeLimit = mTuning.BatchTimeLimit(progress);
    }
    size_t handled = 0;
    for (const tVisitedCell& cell : cells)
    {
        {
            // A refocus or cancel since the walk dropped the rest.
            cJXAutoLock lock(mLock);
            if (cell.mLoad != mLoad)
                return true;
        }
        // The occupants are collected before the model maker is called, so its work does not run
        // inside the occupant manager's iteration.
        for (const auto& occupant : OccupantsInCell(cell.mCell, mpFilter))
            if (mpModelMaker)
                mpModelMaker->LoadOccupantModelsForZoomAndRotation(occupant, zoom, rotation);
        ++handled;
        unsigned long long elapsed = 0;
        mBatchTimer.GetElapsedTime(elapsed);
        // Both limits must be passed. With the defaults of 100 cells and 400000 microseconds, a
        // slow batch stops after 101 cells at the earliest, and a fast one goes on past that.
        if (double(handled) > double(batchMinimum) && double(elapsed) > double(batchTimeLimit))
            break;
    }
    cJXAutoLock lock(mLock);
    size_t removed = 0;
    // The model maker may have started or cancelled a load during the last cell, so only cells of
    // the batch's own load are removed. Cells the step added meanwhile lie behind them and stay.
    while (removed < handled && removed < mVisitedCells.size() &&
           mVisitedCells[removed].mLoad == cells[0].mLoad)
        ++removed;
    mVisitedCells.erase(mVisitedCells.begin(), mVisitedCells.begin() + std::ptrdiff_t(removed));
    return handled == cells.size();
}
