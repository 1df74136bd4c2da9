/*
 * Decides which data view is in force and applies it to the 3D view, the terrain, the zones, the
 * mini map and the painter. Base view, pushed views and the panel's open state all lead through
 * ResetDataView to SetDataView, which loads the view's exemplar, takes down the old view's hooks
 * and sets up the new one. From then on messages only mark the picture dirty, and the animation
 * tick repaints it once the interval has passed. Init and Shutdown frame all this, and no view is
 * applied until the city is ready.
 */
#include "VQM000App/DataViews/cVQMWinMapView.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMCustomView.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMUI/Views/VQMViewStateMessage.h"
#include "VQMUI/Views/cIVQMWinMiniMap.h"

#include <algorithm>
#include <chrono>

namespace
{
constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
constexpr uint32 kMsgCityClose = 0x26D31EC2;
constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
constexpr uint32 kCustomViewIID = 0x8A175D6B;
constexpr uint32 kTrafficTickPriority = 0xC0;
constexpr uint32 kMarkedCellStage = 5;
constexpr uint32 kMarkedCellPriority = 1000;

// The message that tells a source's grid changed; the animation tick for
// the sources that have none, which are then repainted once a second.
uint32 SourceMessage(uint32 source)
{
    switch (source)
    {
    case 1:
        return 0x2A09B21A;
    case 2:
        return 0x87CC75B3;
    case 4:
        return 0x88EA4DFF;
    case 7:
        return 0x6A07C2EE;
    case 8:
        return 0xFA6DD0BB;
    case 9:
    case 76:
        return 0x69247DC7;
    case 10:
        return 0x6946DC34;
    case 24:
        return 0x5A6DD1AA;
    case 25:
        return 0xDA6DD2CB;
    case 26:
        return 0xDA6DD35D;
    case 29:
        return 0x09B6D58E;
    default:
        return kVQMMessageAnimationTick;
    }
}

// Milliseconds from a clock that isn't moved by changes of the system time. The 32-bit count wraps
// after about 49.7 days, so times may only be compared by unsigned difference.
uint32 SteadyMilliseconds()
{
    using namespace std::chrono;
    return uint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Succeeds only when there is a resource manager, the call reports success and the pointer is
// really set, so callers can use the exemplar without a further test.
bool LoadExemplar(uint32 instance, cJXAutoRefCount<cIKZResExemplar>& exemplar)
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType, cVQMDataViewDefinition::kExemplarGroup, instance};
    return WL::spRM &&
           WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
           exemplar;
}
} // namespace

// Starting the interval at construction makes the first repaint from a tick wait its full time.
cVQMWinMapView::cVQMWinMapView() : mClock(SteadyMilliseconds)
{
    mLastUpdate = mClock();
}

cVQMWinMapView::~cVQMWinMapView() = default;

// For the two interfaces added here a null out is refused; every other id goes to the base window.
bool cVQMWinMapView::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBMessageTarget2::kIID || iid == cIVQMViewManager::kIID)
    {
        if (!out)
            return false;
        // Each cast adjusts the pointer to its own base. Storing plain this in the void pointer
        // could hand the caller the wrong part of the object.
        if (iid == cIHBMessageTarget2::kIID)
            *out = static_cast<cIHBMessageTarget2*>(this);
        else
            *out = static_cast<cIVQMViewManager*>(this);
        AddRef();
        return true;
    }
    return cHBWinGen::QueryInterface(iid, out);
}

// Forwards to the window's count, so references taken through either interface above keep the same
// object alive.
uint32 cVQMWinMapView::AddRef()
{
    return cHBWinGen::AddRef();
}

uint32 cVQMWinMapView::Release()
{
    return cHBWinGen::Release();
}

// The last update is read anew from the new clock, as times from two clocks can't be subtracted.
// The clock is called at once, so it must not be empty.
void cVQMWinMapView::SetClock(tClock clock)
{
    mClock = std::move(clock);
    mLastUpdate = mClock();
}

// The view is remembered even while a pushed view hides it or the panel is closed. True means it
// was stored, not that it is now shown.
bool cVQMWinMapView::SetBaseView(uint32 view)
{
    mBaseView = view;
    ResetDataView();
    return true;
}

// The same view may be pushed more than once; each push needs its own PopView.
bool cVQMWinMapView::PushView(uint32 view)
{
    mStack.push_front(view);
    ResetDataView();
    return true;
}

// Removes the newest entry with this id, wherever it stands in the stack. Taking one from below
// the front leaves the view in force as it is, and an id that isn't there returns false.
bool cVQMWinMapView::PopView(uint32 view)
{
    const auto found = std::find(mStack.begin(), mStack.end(), view);
    if (found == mStack.end())
        return false;
    mStack.erase(found);
    ResetDataView();
    return true;
}

bool cVQMWinMapView::Init()
{
    SetWinGenFlag(1, true);
    SetWinGenFlag(0x100, true);
    SetWinGenFlag(0x10, false);
    SetWinGenFlag(4, false);
    cHBWinGen::Init();
    // The base part runs on each call, the rest once. A second round would register the
    // notifications again and replace the marked-cell view.
    if (mbInitialised)
        return true;
    mpServer = WL::spMS2;
    // Fails before mbInitialised is set, so a later Init can try again once the message server
    // exists.
    if (!mpServer)
        return false;
    mbInitialised = true;
    for (uint32 type : {kMsgPostCityInit, kMsgCityClose, kMsgViewRotatedOrZoomed})
        mpServer->AddNotification(this, type);
    mpMarkedCells = new VQMMarkedCellView;
    mpMarkedCells->Init();
    mpMarkedCells->SetShouldIgnoreDepthBuffer(true);
    mpMarkedCells->SetShouldUseWaterAltitude(true);
    return true;
}

bool cVQMWinMapView::Shutdown()
{
    if (mbInitialised)
    {
        // Cleared first, so a call that comes in again during the teardown goes straight to the
        // base.
        mbInitialised = false;
        // The manager's own window is this one: it goes with its layout's
        // owner, not from here.
        cIHBWinMgr* windows = JX::WM();
        for (uint32 id : {kMapFrameID, kSmallFrameID, kViewModePanelID, kDesirabilityPanelID, kLegendPanelID,
                          kViewThreePanelID})
            if (cIHBWin* window = Panel(id); window && windows && window != this)
                windows->DestroyWindow(window);
        // Needs mpServer to remove the hooked messages, so it must run before the server is let go
        // below.
        DropHooksAndCustomView();
        // The renderer has to give up the marked-cell view before that is shut down and released.
        if (mbRegistered)
            if (cIVQM3DRender* renderer = WL::spView3D ? WL::spView3D->GetRenderer() : nullptr)
                renderer->RemoveViewObject(mpMarkedCells);
        mbRegistered = false;
        DropHighlights();
        mpMarkedCells->Shutdown();
        mpMarkedCells = nullptr;
        for (uint32 type : {kMsgViewRotatedOrZoomed, kMsgCityClose, kMsgPostCityInit})
            mpServer->RemoveNotification(this, type);
        mpServer = nullptr;
    }
    return cHBWinGen::Shutdown();
}

// Searches from the parent, so siblings of this window are found, and this window too when the id
// is its own. Null without a parent.
cIHBWin* cVQMWinMapView::Panel(uint32 id)
{
    cIHBWin* parent = GetParentWin();
    return parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr;
}

// Leaves this window alone: HideWindow calls here for its panels, and hiding this one again would
// recurse without end.
void cVQMWinMapView::ShowPanel(uint32 id, bool show)
{
    cIHBWin* window = Panel(id);
    if (!window || window == this)
        return;
    if (show)
        window->ShowWindow();
    else
        window->HideWindow();
}

// Empty when the window is missing or doesn't offer the interface, so callers test the result.
cJXAutoRefCount<cIVQMWinMiniMap> cVQMWinMapView::MiniMap()
{
    cJXAutoRefCount<cIVQMWinMiniMap> miniMap;
    if (cIHBWin* window = Panel(kMiniMapID))
        window->QueryInterface(cIVQMWinMiniMap::kIID, miniMap.AsPPVoidParam());
    return miniMap;
}

// Answers for the map frame, not for this window itself.
bool cVQMWinMapView::IsVisible()
{
    cIHBWin* frame = Panel(kMapFrameID);
    return frame && frame->IsVisible();
}

void cVQMWinMapView::InitWindow()
{
    static constexpr uint32 kZoneColors[] = {0x00FF00, 0x44CC22, 0x1E911E, 0x5B81D0, 0x3D6EB8,
                                             0x3C42AD, 0xD0D030, 0xC6B733, 0xBC9F37};
    cJXAutoRefCount<cIVQMWinMiniMap> miniMap = MiniMap();
    if (!miniMap)
        return;
    // Clearing every flag would also drop the networks and the view outline
    // the mini map starts with: only the zones are left to the data views.
    miniMap->SetFlags(cIVQMWinMiniMap::kFlagZones, 0);
    miniMap->SetDefaultZoneColorToTrans();
    // Zones count from 1 and the table from 0: zone 4 takes entry 3.
    for (uint32 zone = 1; zone <= 9; ++zone)
        miniMap->SetZoneColor(zone, kZoneColors[zone - 1]);
}

bool cVQMWinMapView::HideWindow()
{
    if (cIHBWin* parent = GetParentWin(); parent && parent->GetChildWindowFromIDRecursive(kSmallFrameID))
    {
        // The manager's own window hides through the base: its own
        // HideWindow is this one.
        cHBWinGen::HideWindow();
        for (uint32 id : {kSmallFrameID, kMapFrameID, kViewModePanelID, kDesirabilityPanelID, kLegendPanelID,
                          kViewThreePanelID})
            ShowPanel(id, false);
    }
    // Has to be cleared before ResetDataView, which reads it. The base view then ends, while a
    // pushed view stays in force with the panel closed.
    mbWindowOpen = false;
    ResetDataView();
    return true;
}

// The view in force: the newest pushed view, else the base view while the
// panel is open, else none.
void cVQMWinMapView::ResetDataView()
{
    // Also true with an empty stack while the panel is closed, so the base view's window is hidden
    // then too.
    const bool pushed = !mStack.empty() || !mbWindowOpen;
    // With base view 5 and 7 pushed, 7 is in force; popping it brings back 5, and closing the
    // panel gives 0, no view.
    const uint32 view = !mStack.empty() ? mStack.front() : mbWindowOpen ? mBaseView : 0;
    SetDataView(view);
    if (cIHBWin* base = Panel(kBaseViewShownID))
        base->SetFlag(cIHBWin::Visible, !pushed);
    if (cIHBWin* other = Panel(kPushedViewShownID))
    {
        other->SetFlag(cIHBWin::Visible, pushed);
        if (pushed)
            other->PullToFront();
    }
    if (cIHBWin* legend = Panel(kLegendPanelID); legend && legend->IsVisible())
        DisplayLegend(view);
}

// Takes down what belongs to one view only. The notifications from Init are not in mHooked and
// live on until Shutdown.
void cVQMWinMapView::DropHooksAndCustomView()
{
    if (mpCustomView)
    {
        // Shut down while the reference still holds it, then released.
        mpCustomView->ShutdownCustomView();
        mpCustomView = nullptr;
    }
    if (mpServer)
        for (uint32 type : mHooked)
            mpServer->RemoveNotification(this, type);
    mHooked.clear();
}

bool cVQMWinMapView::SetDataView(uint32 view)
{
    if (!mbCityReady)
        return false;
    const uint32 instance = cVQMDataViewDefinition::InstanceOf(view);
    // Compares instances rather than view ids, so repeated resets, or two ids with one instance,
    // don't rebuild a view that is already running.
    if (instance == mCurrentInstance)
        return true;
    if (instance == 0)
        return ApplyNoView();
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    // A view without its exemplar leaves the one in force running whole.
    if (!LoadExemplar(instance, exemplar))
        return false;
    // Runs before the new definition and custom view are set; otherwise the old custom view would
    // be replaced without its shutdown and its messages would stay hooked.
    DropHooksAndCustomView();
    mDefinition = cVQMDataViewDefinition::Read(exemplar->AsIKZPropertyHolder());
    ApplyFilterAndLevels(mDefinition);
    ApplyPainting(mDefinition);
    StartCustomView(mDefinition);
    UpdateHighlights();
    // Paints after the ramp, scales and interpolation are set, so the first picture already has
    // the new view's colours.
    Update();
    RefreshMiniMap(mDefinition.miniMapZones);
    mCurrentInstance = instance;
    // Reads the source from mDefinition, so it can only follow the new definition.
    HookUpdateMessages();
    return true;
}

// Undoes what a view may have changed: surface level, water shown, pipes hidden, default zone
// alpha and a default filter. Nothing is hooked, so mHooked stays empty until the next view.
bool cVQMWinMapView::ApplyNoView()
{
    DropHooksAndCustomView();
    cJXAutoRefCount<cVQMDefaultOccupantFilter> filter(new cVQMDefaultOccupantFilter);
    if (WL::spView3D)
        WL::spView3D->SetCurrentViewLevel(cVQMDataViewDefinition::kSurfaceLevel);
    if (WL::spTerrain)
    {
        WL::spTerrain->SetPlumbingInfoDisplayState(false);
        WL::spTerrain->SetWaterSurfaceDisplayState(true);
    }
    if (WL::spView3D)
    {
        cVQMViewFilterInformation info{cJXAutoRefCount<cIVQMOccupantFilter>(filter)};
        WL::spView3D->SetCurrentViewFilterInfo(info);
    }
    if (WL::spZoneManager)
        WL::spZoneManager->SetZoneDisplayAlpha(WL::spZoneManager->GetDefaultZoneDisplayAlpha());
    if (WL::spLotDeveloper)
        WL::spLotDeveloper->SetForceEmptyLotBaseTextures(false);
    if (mpMarkedCells)
        mpMarkedCells->ClearMarkedCells();
    mDefinition = cVQMDataViewDefinition{};
    UpdateHighlights();
    Update();
    RefreshMiniMap(false);
    mCurrentInstance = 0;
    return true;
}

// Sets each of these on every change of view, with defaults where the definition is silent, so
// nothing carries over from the view before.
void cVQMWinMapView::ApplyFilterAndLevels(const cVQMDataViewDefinition& view)
{
    cJXAutoRefCount<cVQMComplexViewOccupantFilter> filter(new cVQMComplexViewOccupantFilter);
    filter->Configure(view);
    if (WL::spLotDeveloper)
        WL::spLotDeveloper->SetForceEmptyLotBaseTextures(view.forceEmptyLotBaseTextures);
    if (WL::spView3D)
        WL::spView3D->SetCurrentViewLevel(view.viewLevel);
    if (WL::spTerrain)
    {
        // Pipes show at the pipe level alone and water at the surface level alone; any other level
        // shows neither.
        WL::spTerrain->SetPlumbingInfoDisplayState(view.viewLevel == cVQMDataViewDefinition::kPipeLevel);
        WL::spTerrain->SetWaterSurfaceDisplayState(view.viewLevel == cVQMDataViewDefinition::kSurfaceLevel);
    }
    if (WL::spView3D)
    {
        cVQMViewFilterInformation info{cJXAutoRefCount<cIVQMOccupantFilter>(filter)};
        WL::spView3D->SetCurrentViewFilterInfo(info);
    }
    if (WL::spZoneManager)
        WL::spZoneManager->SetZoneDisplayAlpha(
            view.zoneAlpha.value_or(WL::spZoneManager->GetDefaultZoneDisplayAlpha()));
}

void cVQMWinMapView::ApplyPainting(const cVQMDataViewDefinition& view)
{
    // The ramp consists of pairs of words, so fewer than two hold no colour, and the palettes of
    // the earlier view remain.
    if (view.ramp.size() >= 2)
        mPainter.SetRamp(view.ramp);
    if (mpMarkedCells)
    {
        // Cells of the earlier view would otherwise stay on the terrain if the new one marks none.
        mpMarkedCells->ClearMarkedCells();
        mpMarkedCells->SetShouldUseNetworkAltitude(view.source == kTrafficVolumeSource || view.source == 9);
    }
    mPainter.SetInterpolate(view.interpolate);
    mPainter.SetScales(view.UnsignedScale(), view.SignedScale());
}

// The custom view is optional: if the framework, its registry or the class is missing, the data
// view runs without one and mpCustomView stays null.
void cVQMWinMapView::StartCustomView(const cVQMDataViewDefinition& view)
{
    if (!view.customView)
        return;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    cJXAutoRefCount<cIVQMCustomView> custom;
    if (registry && registry->GetClassObject(*view.customView, kCustomViewIID, custom.AsPPVoidParam()) &&
        custom)
    {
        mpCustomView = custom;
        mpCustomView->InitCustomView();
    }
}

void cVQMWinMapView::RefreshMiniMap(bool zones)
{
    cJXAutoRefCount<cIVQMWinMiniMap> miniMap = MiniMap();
    if (!miniMap)
        return;
    // The first argument limits the change to the zone flag, so the mini map's other flags keep
    // their state.
    miniMap->SetFlags(cIVQMWinMiniMap::kFlagZones, zones ? cIVQMWinMiniMap::kFlagZones : 0);
    miniMap->Update();
    miniMap->AsIHBWin()->InvalidateSelfAndParents();
}

void cVQMWinMapView::HookUpdateMessages()
{
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->SetNewPriority(this, mDefinition.source == kTrafficVolumeSource ? kTrafficTickPriority : 0);
    const uint32 type = SourceMessage(mDefinition.source);
    // Remembers the type only if it was really added, so removal matches what was registered.
    // Inserting at the lower bound keeps the list sorted, which the binary search in DoMessage
    // relies on.
    if (mpServer && mpServer->AddNotification(this, type))
        mHooked.insert(std::lower_bound(mHooked.begin(), mHooked.end(), type), type);
}

bool cVQMWinMapView::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    const uint32 type = message->GetType();
    // Marks and doesn't paint, so a burst of messages between two ticks costs one repaint. For
    // sources hooked to the tick itself the mark is set before OnAnimationTick runs below, so the
    // same tick can paint.
    if (std::binary_search(mHooked.begin(), mHooked.end(), type))
        mbDirty = true;
    // The cast isn't checked; the result may only be used for types known to carry a standard
    // message, as in the rotation case.
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (type)
    {
    case kMsgPostCityInit:
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->AddTickableObject(this, 0);
        // From here on SetDataView accepts views; before, it returns false and changes nothing.
        mbCityReady = true;
        break;
    case kMsgCityClose:
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(this, 0);
        DropHighlights();
        mbCityReady = false;
        break;
    case kMsgViewRotatedOrZoomed:
        // The message also comes for zooming, which leaves the rotation equal and needs no
        // repaint.
        if (VQMViewStateRotation(standard->GetVoid1()) != VQMViewStateRotation(standard->GetVoid2()))
            mbDirty = true;
        break;
    case kVQMMessageAnimationTick:
        OnAnimationTick();
        break;
    default:
        break;
    }
    return true;
}

void cVQMWinMapView::OnAnimationTick()
{
    // Checked on every tick, whatever the interval, so a change in the highlights is noted even
    // when the repaint has to wait.
    if (UpdateHighlights())
        mbDirty = true;
    uint32 interval = kUpdateInterval;
    // The traffic view is due again without any message and follows its own interval in place of
    // the usual one.
    if (mDefinition.source == kTrafficVolumeSource)
    {
        mbDirty = true;
        interval = kTrafficUpdateInterval;
    }
    // The unsigned difference holds across the clock's wrap: from 0xFFFFFF00 to 0x00000100 it is
    // 0x200, or 512 ms. If the interval hasn't passed, mbDirty stays set and a later tick
    // repaints.
    if (mbDirty && uint32(mClock() - mLastUpdate) >= interval)
        Update();
}
