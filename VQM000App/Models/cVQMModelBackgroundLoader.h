#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cVQMModelBackgroundLoaderTuning.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <deque>
#include <list>
#include <unordered_set>
#include <vector>

class cIHBPersistResourceManager;
class cIVQMModelLoadClient;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cIVQMSimulator;
class cVQMZoomRotationModelChangeOccupantFilter;

// After a view change, walks the load rectangle in a square spiral out from
// the focus cell, preloads the model resources of the occupants it meets
// within a time budget per animation tick, and hands the walked cells to the
// model maker in batches. The simulation is paused, unseen, while the nearest
// part of the view loads. All calls come from the main thread; the lock still
// guards the tasks, walked cells, resource set and message queue, and is never
// held while another service is called, so the step may run on a second thread.
class cVQMModelBackgroundLoader : public cIHBUnknown
{
public:
    enum eMainThreadMessageID : int
    {
        kProcessVisitedCells = 0,
        kLoadCompleted = 1,
        kPauseSimulation = 2,
        kResumeSimulation = 3
    };

    struct tTask
    {
        int32 mKind = 0;  // 0: load for a view
        int32 mState = 0; // 0 new, 1 begun, 2 finished
        float mProgress = 0.0f;
        VQMRect<int> mRect;
        VQMPoint<int> mFocus;
    };

    cVQMModelBackgroundLoader();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(cIVQMModelLoadClient* modelMaker);
    bool Shutdown();

    void StartLoadingForZoomAndRotation(int zoom, int rotation, VQMRect<int>& rect, VQMPoint<int>& focus);
    void RefocusLoadToNewViewLocation(VQMRect<int>& rect, VQMPoint<int>& focus);
    void CancelAllLoadTasks();
    void SuspendLoading();
    void ResumeLoading();
    // The per-tick step: the loading step, then the queued messages.
    void ProcessBackgroundThreadToMainThreadCommunications();
    void ExpandLoadRect(VQMRect<int>& rect, int zoom);

    // The loading step alone, and the message handling alone: the two halves
    // of the per-tick step.
    void ThreadFunction();
    void HandleMainThreadMessages();

    float GetProgress();
    bool IsSimulationPaused();
    size_t GetVisitedCellCount();
    size_t GetResourceCount();
    size_t GetTaskCount();
    // The share of the visible width loaded: the side of the square the walk
    // has filled, over the visible cells.
    static float ProgressOf(int32 ringCount, size_t visitedCells, int32 visibleCells);
    const cVQMModelBackgroundLoaderTuning& GetTuning() const { return mTuning; }
    int32 GetSpeed() const { return mSpeed; }

protected:
    ~cVQMModelBackgroundLoader() override;

private:
    // One walked cell, with the load it was walked for.
    struct tVisitedCell
    {
        VQMPoint<int> mCell;
        uint32 mLoad;
    };

    static int32 CurrentSpeed();
    static int CurrentViewportWidth();

    void BeginLoadTask(tTask& task);
    bool ContinueLoadTask(const cVQMModelBackgroundLoaderTuning& tuning, uint32 load, float progress,
                          float& budget);
    bool RecordProgress(uint32 load);
    bool HasRoomForCells(const cVQMModelBackgroundLoaderTuning& tuning);
    bool TakeNextCell(VQMPoint<int>& cell);
    void FinishFrontTask(bool addedCells);
    float PreloadCell(const VQMPoint<int>& cell, int zoom, int rotation,
                      const cVQMModelBackgroundLoaderTuning& tuning, float progress);
    void LoadResourcesForOccupant(cIVQMOccupant* occupant, int zoom, int rotation);
    void KeepResource(cIHBUnknown* resource);
    std::vector<cJXAutoRefCount<cIVQMOccupant>> OccupantsInCell(const VQMPoint<int>& cell,
                                                                cIVQMOccupantFilter* filter) const;
    bool ProcessLoadedCells();
    void QueueMessage(eMainThreadMessageID message);
    bool HandleMessage(eMainThreadMessageID message);
    void DropVisitedCells();
    std::unordered_set<cIHBUnknown*> TakeResourceSet();
    static void ReleaseResources(std::unordered_set<cIHBUnknown*>& resources);

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    cIVQMModelLoadClient* mpModelMaker = nullptr;
    cIHBPersistResourceManager* mpResourceManager = nullptr;
    cIVQMOccupantManager* mpOccupantManager = nullptr;
    cIVQMSimulator* mpSimulator = nullptr;
    bool mbSuspended = false;
    bool mbSimulationPaused = false;
    cJXTimer mStepTimer;
    cJXTimer mBatchTimer;
    cJXCriticalSection mLock;
    std::list<tTask> mTasks;
    float mProgress = 0.0f;
    std::vector<eMainThreadMessageID> mMainThreadMessages;
    bool mbMessagesPending = false;
    int32 mZoom = 0;
    int32 mRotation = 0;
    int32 mVisibleCells = 0;
    SpiralIterator mSpiral{0, 0};
    bool mbSpiralDone = true;
    std::vector<tVisitedCell> mVisitedCells;
    std::unordered_set<cIHBUnknown*> mResourceSet;
    // The hand-over and the walk filter apart, so a step on another thread
    // never reads a filter the main thread is resetting.
    cVQMZoomRotationModelChangeOccupantFilter* mpFilter = nullptr;
    cVQMZoomRotationModelChangeOccupantFilter* mpStepFilter = nullptr;
    cVQMModelBackgroundLoaderTuning mTuning;
    int32 mSpeed = 0;
    // Counts starts, refocuses and cancels: a cell walked for an older load
    // is neither recorded nor handed over.
    uint32 mLoad = 0;
    // Counts cancels; each queued completion notice carries the count at its
    // queueing, oldest first, so that a cancel silences the notices before it.
    uint32 mCancels = 0;
    std::deque<uint32> mCompletionCancels;
};
