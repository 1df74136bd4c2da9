/*
 * Reacts to changes of zoom, rotation, position and view filter by deciding which occupants have
 * their models made, hidden or removed. UpdateModelLoadRect turns the visible ground into
 * mLoadRect and mFocusCell, which the loading and unloading steps read as it left them, so it has
 * to run before them. With background loading on and no save in progress, a zoom, rotation or
 * position change starts or refocuses the loader; otherwise the models are made in a plain loop
 * before the call returns. UnloadUnnecessaryModels acts only after mbViewChanged was set, and only
 * when memory is low.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Jaxell/System/cJXAutoCursor.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Commands/cVQMAutoFlushInputMessageQueue.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr uint32 kBusyCursor = 15;
constexpr uint32 kInputFlushIntervalMs = 1000;
// A background load follows the view only once its focus moved further.
constexpr int kRefocusDistance = 4;
// Unloading waits until available memory is this low.
constexpr uint32 kLowMemoryMiB = 32;

int CellFloor(float metres)
{
    // A plain cast would round towards zero and put a point just outside the city, at -0.5 cells,
    // into cell 0; floor gives -1.
    return int(std::floor(metres / cVQMModelMaker::kCellSize));
}

int CellCeiling(float metres)
{
    return int(std::ceil(metres / cVQMModelMaker::kCellSize));
}
} // namespace

bool cVQMModelMaker::QueryViewArea(cQ3DVector3& areaMin, cQ3DVector3& areaMax, cQ3DVector3& focus)
{
    if (!mpViewUtilities || !mpRenderer)
        return false;
    float low[3] = {}, high[3] = {};
    mpViewUtilities->GetGroundPlaneVisibleAreaRectangle(nullptr, nullptr, low, high);
    areaMin = {low[0], low[1], low[2]};
    areaMax = {high[0], high[1], high[2]};
    focus = mpViewUtilities->GetVisibleTerrainCenter();
    return true;
}

// Without a view the previous rectangle and focus stay in force. The rectangle is in cells with
// both corners inclusive, which the clamping and the strips in UnloadUnnecessaryModels rely on.
void cVQMModelMaker::UpdateModelLoadRect()
{
    cQ3DVector3 areaMin, areaMax, focus;
    if (!QueryViewArea(areaMin, areaMax, focus))
        return;
    VQMRect<int> rect{CellFloor(areaMin.x), CellFloor(areaMin.z), CellCeiling(areaMax.x),
                      CellCeiling(areaMax.z)};
    // The focus is not clamped as the rectangle is, so it can lie outside the city.
    mFocusCell = {CellFloor(focus.x), CellFloor(focus.z)};
    if (mbBackgroundLoading && HasBackgroundLoader())
        ExpandLoadRectWithLoader(rect);
    else if (mCurrentZoom >= 0 && mCurrentZoom < kZoomCount)
    {
        // Without a loader the margin comes from a table per zoom level, so the zoom must be in
        // range before it serves as an index.
        const int32 radius = mLoadRadius[size_t(mCurrentZoom)];
        rect = {rect.x1 - radius, rect.z1 - radius, rect.x2 + radius, rect.z2 + radius};
    }
    // Clamping comes last because the margin can push the corners over the border: x1 = 3 with a
    // radius of 5 gives -2, which becomes 0.
    rect.x1 = std::max(rect.x1, 0);
    rect.z1 = std::max(rect.z1, 0);
    rect.x2 = std::min(rect.x2, mCityWidth - 1);
    rect.z2 = std::min(rect.z2, mCityDepth - 1);
    mLoadRect = rect;
}

void cVQMModelMaker::DoZoomAndRotationChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    // The condition textures depend on the zoom alone, so a pure rotation keeps them.
    if (oldZoom != newZoom)
        for (auto& texture : mConditionTextures)
            texture = nullptr;
    if (oldZoom == newZoom && oldRotation == newRotation)
        return;
    mbViewChanged = true;
    if (!mpOccupantManager)
        return;
    {
        cVQMAutoFlushInputMessageQueue flushOuter(kInputFlushIntervalMs);
        {
            // The inner braces end the lifetime of flushInner and then of the busy cursor before
            // the explicit flush below, while flushOuter outlives that flush.
            cJXAutoCursor busy(kBusyCursor);
            cVQMAutoFlushInputMessageQueue flushInner(kInputFlushIntervalMs);
            // The old view has to be stored before ApplyViewChange, which compares the previous
            // rotation with the current one.
            mPreviousZoom = oldZoom;
            mPreviousRotation = oldRotation;
            mCurrentZoom = newZoom;
            mCurrentRotation = newRotation;
            ApplyViewChange();
        }
        VQMFlushInputMessageQueue();
    }
}

void cVQMModelMaker::ApplyViewChange()
{
    float pitch = 0.0f, tilt = 0.0f, viewPitch = 0.0f, viewTilt = 0.0f;
    // Slots 0, 2 and 3 follow from rotation and zoom alone. Slot 1 holds the angle the live view
    // reports; the pitch and tilt that come with it are dropped.
    VQMViewUtilities::GetCameraViewAnglesForRotation(mCurrentRotation, mCurrentZoom, mCameraAngles[0], pitch,
                                                     tilt);
    mCameraAngles[2] = pitch;
    mCameraAngles[3] = tilt;
    if (mpViewUtilities)
        mpViewUtilities->GetCameraViewAngles(mCameraAngles[1], viewPitch, viewTilt);
    if (mbBackgroundLoading)
    {
        if (!mbSaving)
        {
            // Models made for another rotation go before the loader starts. A change of zoom alone
            // removes nothing here.
            if (mPreviousRotation != mCurrentRotation)
                RemoveModelsInappropriateForRotation(mCurrentRotation);
            StartBackgroundLoadForView();
            return;
        }
        // During a save the loader is stopped first, so that it does not work alongside the direct
        // reload below. mbLoading is cleared so that the next translation change starts a new load
        // instead of refocusing a cancelled one.
        CancelBackgroundLoads();
        mbLoading = false;
    }
    ReloadWholeCityForView();
}

void cVQMModelMaker::StartBackgroundLoadForView()
{
    StartBackgroundLoad(mCurrentZoom, mCurrentRotation, mLoadRect, mFocusCell);
    mbLoading = true;
    mLastFocus = mFocusCell;
}

void cVQMModelMaker::ReloadWholeCityForView()
{
    if (!mpZoomRotationFilter)
        return;
    // The filter must know the new view before the collection runs, since it picks the occupants
    // whose models lack this zoom or rotation.
    mpZoomRotationFilter->SetZoomAndRotation(mCurrentZoom, mCurrentRotation);
    const auto occupants = CollectOccupants(mCityRect, mpZoomRotationFilter);
    // The flag is raised only around the loop, and FinishBulkUpdate must follow to lower it and
    // catch up on the terrain work.
    mbBulkUpdate = true;
    for (const auto& occupant : occupants)
        LoadOccupantModelsForZoomAndRotation(occupant, mCurrentZoom, mCurrentRotation);
    FinishBulkUpdate();
}

// Terrain hiding skipped occupant by occupant is done once for the city.
void cVQMModelMaker::FinishBulkUpdate()
{
    mbBulkUpdate = false;
    UpdateTerrainHidingForCity();
    if (mpTerrain)
        mpTerrain->RedisplayTerrain(false, false, mCityRect, 0);
}

// Keeps models whose rotation mask contains the wanted bit: for rotation 2 the bit is 4, so a mask
// of 1 is removed and a mask of 15 stays.
void cVQMModelMaker::RemoveModelsInappropriateForRotation(int rotation)
{
    const uint32 bit = 1u << rotation;
    for (const auto& occupant : CollectOccupants(mCityRect, mpModelTypeFilter))
    {
        cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
        if (link && link->GetModelCount() > 0 && !(link->GetRotationsCreatedFor() & bit))
            RemoveModels(occupant, occupant->GetType());
    }
}

void cVQMModelMaker::DoViewTranslationChange()
{
    // Returning before mbViewChanged is set means that scrolling in progress neither loads models
    // nor arms the unloading.
    if (mbScrolling)
        return;
    mbViewChanged = true;
    if (!mbBackgroundLoading || mbSaving)
        ReloadLoadRect();
    else if (mbLoading)
        UpdateFocusOfBackgroundLoad();
    else
        StartBackgroundLoadForView();
}

void cVQMModelMaker::ReloadLoadRect()
{
    for (const auto& occupant : CollectOccupants(mLoadRect, mpModelTypeFilter))
        LoadOccupantModelsForZoomAndRotation(occupant, mCurrentZoom, mCurrentRotation);
}

void cVQMModelMaker::UpdateFocusOfBackgroundLoad()
{
    // The distance is the sum of both axes, measured from the last focus handed to the loader. A
    // move by 2 and 2 cells gives 4 and is ignored; 3 and 2 gives 5 and refocuses. Since
    // mLastFocus stays put on ignored moves, small steps in one direction add up.
    const int moved = std::abs(mFocusCell.x - mLastFocus.x) + std::abs(mFocusCell.z - mLastFocus.z);
    if (moved <= kRefocusDistance)
        return;
    RefocusBackgroundLoad(mLoadRect, mFocusCell);
    mLastFocus = mFocusCell;
}

void cVQMModelMaker::DoViewFilterChange(cVQMViewFilterInformation* info)
{
    cIVQMOccupantFilter* filter = info ? static_cast<cIVQMOccupantFilter*>(info->mpFilter) : nullptr;
    if (filter == mpViewFilter)
        return;
    // The filter is remembered even without an occupant manager, so later calls compare against
    // it.
    mpViewFilter = filter;
    if (!mpOccupantManager)
        return;
    mbBulkUpdate = true;
    for (const auto& occupant : CollectOccupants(mCityRect, mpModelTypeFilter))
    {
        const bool included = IsAcceptedByViewFilter(occupant);
        if (included)
            occupant->SetFlag(cIVQMOccupant::kFlagShown);
        else
            occupant->ClearFlag(cIVQMOccupant::kFlagShown);
        // Excluded occupants get a link too. Their models are kept and only hidden, so including
        // them again needs no rebuild; models are made only for included occupants that have none.
        cIVQM3DPlaceableObject* link = occupant->GetOrCreatePlaceableObject();
        if (included && link && link->GetModelCount() == 0)
            AddModels(occupant, mZoom, mRotation, occupant->GetType(), false);
        if (link)
            link->SetVisibility(included);
        SetOccupantAnimation(occupant, included);
    }
    FinishBulkUpdate();
}

// A failed memory query counts as low. The limit itself is included: 32 is low, 33 is not.
bool cVQMModelMaker::IsMemoryLow()
{
    uint32 total = 0, available = 0;
    return !QuerySystemMemory(total, available) || available <= kLowMemoryMiB;
}

void cVQMModelMaker::UnloadUnnecessaryModels()
{
    if (!mbViewChanged)
        return;
    // Cleared before the memory test, so with enough memory the next check waits for another view
    // change.
    mbViewChanged = false;
    if (!IsMemoryLow())
        return;
    const VQMRect<int>& load = mLoadRect;
    // Four strips cover all cells outside the rectangle without overlap: two of full width before
    // and after its rows, then two beside it limited to its rows. In a 64 by 64 city with a load
    // rectangle of (10, 20) to (30, 40) they are (0, 0, 63, 19), (0, 41, 63, 63), (0, 20, 9, 40)
    // and (31, 20, 63, 40).
    UnloadStrip({0, 0, mCityWidth - 1, load.z1 - 1});
    UnloadStrip({0, load.z2 + 1, mCityWidth - 1, mCityDepth - 1});
    UnloadStrip({0, load.z1, load.x1 - 1, load.z2});
    UnloadStrip({load.x2 + 1, load.z1, mCityWidth - 1, load.z2});
    if (mpResourceManager)
        mpResourceManager->ForceGarbageCollection();
}

// Models made for every zoom and rotation cost nothing to keep.
void cVQMModelMaker::UnloadStrip(const VQMRect<int>& strip)
{
    for (const auto& occupant : CollectOccupants(strip, mpModelTypeFilter))
    {
        cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
        if (!link || link->GetModelCount() == 0)
            continue;
        // Both masks must be full: models good for every zoom but only one rotation are still
        // unloaded.
        if (link->GetZoomLevelsCreatedFor() == mAllZoomsMask &&
            link->GetRotationsCreatedFor() == mAllRotationsMask)
            continue;
        RemoveModels(occupant, occupant->GetType());
    }
}
