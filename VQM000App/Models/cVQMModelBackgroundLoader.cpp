/*
 * Holds the loader's set-up, teardown and shared state. Init takes references to the services, a
 * start replaces the current task and queues a pause of the simulation, and the per-tick step then
 * walks that task's cells. Tasks, walked cells, resources and messages are changed under mLock,
 * while releasing references and calling other services happens outside it. A start, refocus or
 * cancel raises mLoad, which is how a step already under way learns that its cells are out of
 * date.
 */
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"

#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <array>
#include <utility>

namespace
{
// Cells of the visible width per viewport pixel at each zoom.
constexpr std::array<float, 5> kLoaderVisibleCellFactor = {0.166015625f, 0.0888671875f, 0.044921875f,
                                                           0.01953125f, 0.009765625f};
constexpr int kLoaderDefaultViewportWidth = 1024;
constexpr int32 kLoaderDrivingSpeed = 3;

template <class T> T* LoaderTake(T* service)
{
    if (service)
        service->AddRef();
    return service;
}

template <class T> void LoaderDrop(T*& service)
{
    if (service)
        service->Release();
    service = nullptr;
}
} // namespace

cVQMModelBackgroundLoader::cVQMModelBackgroundLoader()
{
    mStepTimer.SetUnits(cJXTimer::kMicroseconds);
    mBatchTimer.SetUnits(cJXTimer::kMicroseconds);
}

cVQMModelBackgroundLoader::~cVQMModelBackgroundLoader()
{
    Shutdown();
}

bool cVQMModelBackgroundLoader::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cVQMModelBackgroundLoader::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMModelBackgroundLoader::Release()
{
    // A new object starts at a count of 0, so its creator must call AddRef. Releasing at 1, or at
    // 0 when no reference was taken, deletes the object; from 2 the count falls to 1.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMModelBackgroundLoader::Init(cIVQMModelLoadClient* modelMaker)
{
    if (mbInitialised)
        return true;
    mSpeed = CurrentSpeed();
    mTuning.Read(mSpeed);
    // No reference is taken on the model maker, so it must outlive its use here, up to the
    // Shutdown that clears the pointer.
    mpModelMaker = modelMaker;
    mpFilter = new cVQMZoomRotationModelChangeOccupantFilter;
    mpFilter->AddRef();
    mpStepFilter = new cVQMZoomRotationModelChangeOccupantFilter;
    mpStepFilter->AddRef();
    mpResourceManager = LoaderTake(WL::spRM);
    mpOccupantManager = LoaderTake(WL::spOccupantManager);
    mpSimulator = LoaderTake(WL::spSimulator);
    mbInitialised = true;
    return true;
}

bool cVQMModelBackgroundLoader::Shutdown()
{
    if (!mbInitialised)
        return true;
    bool paused = false;
    {
        cJXAutoLock lock(mLock);
        // The flag is cleared under the lock, but the simulator is resumed after it and before its
        // reference is dropped below. Otherwise the simulation would stay paused with no loader
        // left to resume it.
        paused = std::exchange(mbSimulationPaused, false);
    }
    if (paused && mpSimulator)
        mpSimulator->HiddenResume();
    CancelAllLoadTasks();
    LoaderDrop(mpFilter);
    LoaderDrop(mpStepFilter);
    LoaderDrop(mpResourceManager);
    LoaderDrop(mpOccupantManager);
    LoaderDrop(mpSimulator);
    mpModelMaker = nullptr;
    mbInitialised = false;
    return true;
}

int32 cVQMModelBackgroundLoader::CurrentSpeed()
{
    if (WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode())
        return kLoaderDrivingSpeed;
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return 0;
    const uint32 id = properties->IntPropertyIDFromName("BuildingLoaderSpeed");
    return id == cIVQMRenderProperties::kNotFound ? 0 : properties->IntValue(id);
}

int cVQMModelBackgroundLoader::CurrentViewportWidth()
{
    unsigned width = 0, height = 0;
    if (WL::spRenderer)
        WL::spRenderer->GetViewportSize(width, height);
    return width ? int(width) : kLoaderDefaultViewportWidth;
}

void cVQMModelBackgroundLoader::StartLoadingForZoomAndRotation(int zoom, int rotation, VQMRect<int>& rect,
                                                               VQMPoint<int>& focus)
{
    // Everything that asks another service is worked out before the lock.
    const int32 speed = CurrentSpeed();
    const bool speedChanged = speed != mSpeed;
    cVQMModelBackgroundLoaderTuning tuning;
    if (speedChanged)
        tuning.Read(speed);
    // At a width of 1024, zoom 0 gives int(1024 * 0.166015625) = 170 cells and zoom 4 gives 10. An
    // unknown zoom gives 0, which ProgressOf can still divide by because it adds 1.
    const bool zoomKnown = zoom >= 0 && zoom < int(kLoaderVisibleCellFactor.size());
    const int32 visibleCells =
        zoomKnown ? int32(float(CurrentViewportWidth()) * kLoaderVisibleCellFactor[size_t(zoom)]) : 0;
    const bool viewExists = WL::spViewUtilities != nullptr;
    std::unordered_set<cIHBUnknown*> dropped;
    {
        cJXAutoLock lock(mLock);
        if (speedChanged)
        {
            mSpeed = speed;
            mTuning = tuning;
        }
        // The old load goes in the same locked section that sets the new zoom and rotation, so a
        // step on another thread cannot mix the two. Resources are only moved out here and are
        // released after the lock.
        mTasks.clear();
        mProgress = 0.0f;
        dropped = TakeResourceSet();
        DropVisitedCells();
        mZoom = zoom;
        mRotation = rotation;
        mVisibleCells = visibleCells;
        if (mpFilter)
            mpFilter->SetZoomAndRotation(zoom, rotation);
        if (viewExists)
        {
            mTasks.push_back({0, 0, 0.0f, rect, focus});
            QueueMessage(kPauseSimulation);
        }
    }
    ReleaseResources(dropped);
}

void cVQMModelBackgroundLoader::RefocusLoadToNewViewLocation(VQMRect<int>& rect, VQMPoint<int>& focus)
{
    // Moves the first view load to a new rectangle and focus, and does nothing without one. Zoom,
    // rotation and preloaded resources stay; just the walk starts over.
    cJXAutoLock lock(mLock);
    for (tTask& task : mTasks)
    {
        if (task.mKind != 0)
            continue;
        task.mProgress = 0.0f;
        task.mFocus = focus;
        task.mRect = rect;
        DropVisitedCells();
        // BeginLoadTask sets the state to 1. Putting the old value back leaves a task that was
        // still new at 0, so ThreadFunction begins it in the usual way.
        const int32 state = task.mState;
        BeginLoadTask(task);
        task.mState = state;
        return;
    }
}

void cVQMModelBackgroundLoader::CancelAllLoadTasks()
{
    std::unordered_set<cIHBUnknown*> dropped;
    {
        cJXAutoLock lock(mLock);
        mTasks.clear();
        DropVisitedCells();
        dropped = TakeResourceSet();
        ++mCancels;
    }
    ReleaseResources(dropped);
}

void cVQMModelBackgroundLoader::SuspendLoading()
{
    cJXAutoLock lock(mLock);
    // ThreadFunction tests this before each round, so a round under way still finishes, and queued
    // messages are still handled.
    mbSuspended = true;
}

void cVQMModelBackgroundLoader::ResumeLoading()
{
    cJXAutoLock lock(mLock);
    mbSuspended = false;
}

void cVQMModelBackgroundLoader::ExpandLoadRect(VQMRect<int>& rect, int zoom)
{
    uint32 total = 0, available = 0;
    cJXVersion version;
    const bool memoryKnown = version.GetSystemMemory(total, available);
    int margin = 0;
    {
        cJXAutoLock lock(mLock);
        margin = mTuning.MarginCells(zoom, memoryKnown, available);
    }
    // A margin of 8 turns 3..20 into -5..28. Nothing clips the result here, so corners may be
    // negative.
    rect = {rect.x1 - margin, rect.z1 - margin, rect.x2 + margin, rect.z2 + margin};
}

void cVQMModelBackgroundLoader::BeginLoadTask(tTask& task)
{
    const VQMRect<int>& rect = task.mRect;
    // An edge that lies before its opposite is pulled up to it: x1 = 5 with x2 = 2 gives the
    // single column 5. A focus outside the rectangle marks the spiral as done, so the load
    // finishes without walking a cell. The caller holds mLock.
    const int right = std::max(rect.x2, rect.x1), bottom = std::max(rect.z2, rect.z1);
    const VQMPoint<int>& focus = task.mFocus;
    mSpiral.Reset(focus.x, focus.z, rect.x1, rect.z1, right, bottom);
    mbSpiralDone = focus.x < rect.x1 || focus.x > right || focus.z < rect.z1 || focus.z > bottom;
    task.mState = 1;
}

void cVQMModelBackgroundLoader::DropVisitedCells()
{
    mVisitedCells.clear();
    // Without a new number, a step busy fetching resources outside the lock would add its old cell
    // to the emptied list. The caller holds mLock.
    ++mLoad;
}

std::unordered_set<cIHBUnknown*> cVQMModelBackgroundLoader::TakeResourceSet()
{
    return std::exchange(mResourceSet, {});
}

void cVQMModelBackgroundLoader::ReleaseResources(std::unordered_set<cIHBUnknown*>& resources)
{
    for (cIHBUnknown* resource : resources)
        resource->Release();
    resources.clear();
}

void cVQMModelBackgroundLoader::QueueMessage(eMainThreadMessageID message)
{
    // FinishFrontTask and others call this with mLock already held, so the lock must let the same
    // thread enter it again.
    cJXAutoLock lock(mLock);
    mMainThreadMessages.push_back(message);
    mbMessagesPending = true;
}

float cVQMModelBackgroundLoader::GetProgress()
{
    cJXAutoLock lock(mLock);
    return mProgress;
}

bool cVQMModelBackgroundLoader::IsSimulationPaused()
{
    cJXAutoLock lock(mLock);
    return mbSimulationPaused;
}

size_t cVQMModelBackgroundLoader::GetVisitedCellCount()
{
    cJXAutoLock lock(mLock);
    return mVisitedCells.size();
}

size_t cVQMModelBackgroundLoader::GetResourceCount()
{
    cJXAutoLock lock(mLock);
    return mResourceSet.size();
}

size_t cVQMModelBackgroundLoader::GetTaskCount()
{
    cJXAutoLock lock(mLock);
    return mTasks.size();
}
