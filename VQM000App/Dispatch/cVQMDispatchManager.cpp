/*
 * Keeps the list of dispatches under way, the registered sources and the indicator view, and
 * connects them to the game's messages. Init subscribes to the message server, starts the view and
 * then restores indicators after a load; Shutdown takes these down again. Requests find their
 * source by dispatch type, and queries look up records in mDispatches by id, type or pylon.
 * DoMessage is the way back in: automaton reports go to HandleAutomatonReport, and the subscribed
 * messages are handled by their type. Sending and ending a dispatch are in
 * cVQMDispatchManagerDispatch.cpp.
 */
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <utility>

namespace
{
// The automata's reports are not listed: SendNewAutomaton adds the manager as a callback on each
// new automaton instead. Init and Shutdown pass this same list, so an entry added here is both
// subscribed and dropped.
constexpr uint32 kDispatchManagerMessages[] = {
    cVQMDispatchManager::kMsgViewChanged, cIVQMOccupant::kMsgRemoved, cVQMDispatchManager::kMsgDisasterEnded};
} // namespace

cVQMDispatchManager::cVQMDispatchManager() = default;
cVQMDispatchManager::~cVQMDispatchManager() = default;

bool cVQMDispatchManager::QueryInterface(uint32 iid, void** out)
{
    // The interfaces are separate bases of the manager, so their addresses can differ; the cast
    // has to come before the pointer is stored as void*.
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMDispatchManager::kIID:
        *out = static_cast<cIVQMDispatchManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        // An unknown iid leaves out untouched and takes no reference.
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMDispatchManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMDispatchManager::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
    {
        Shutdown();
        delete this;
    }
    return remaining;
}

bool cVQMDispatchManager::Init()
{
    if (mbInitialized)
        return true;
    mpMessageServer = WL::spMS2;
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, AsTarget(), kDispatchManagerMessages, true);
    // The view has to exist before RepairAfterLoad runs, since Track does nothing without one.
    StartVehicleView();
    mpCity = WL::spCity;
    if (mbLoaded)
        RepairAfterLoad();
    mbInitialized = true;
    return true;
}

bool cVQMDispatchManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, AsTarget(), kDispatchManagerMessages, false);
    mpMessageServer = nullptr;
    // The local reference keeps the pylon alive while the member is cleared, so the pylon is no
    // longer the active one during its own Shutdown.
    if (cJXAutoRefCount<cIVQMPylonOccupant> carried = mpActivePylon)
    {
        mpActivePylon = nullptr;
        carried->Shutdown();
    }
    ClearAvailablePylons();
    StopVehicleView();
    mpCity = nullptr;
    mbInitialized = false;
    return true;
}

void cVQMDispatchManager::StartVehicleView()
{
    mpDispatchVehicleView = new cVQMDispatchVehicleView;
    mpDispatchVehicleView->AddRef();
    mpDispatchVehicleView->Init();
    if (WL::spRenderer)
        WL::spRenderer->AddViewObject(mpDispatchVehicleView, kVehicleViewStage, kVehicleViewPriority);
}

void cVQMDispatchManager::StopVehicleView()
{
    if (!mpDispatchVehicleView)
        return;
    if (WL::spRenderer)
        WL::spRenderer->RemoveViewObject(mpDispatchVehicleView);
    mpDispatchVehicleView->Shutdown();
    mpDispatchVehicleView->Release();
    mpDispatchVehicleView = nullptr;
    // The handles came from the view just released; zeroing them keeps Untrack from passing a
    // stale one to a view started later.
    for (Record& record : mDispatches)
        record.indicatorHandle = 0;
}

cIVQMDispatchVehicleView* cVQMDispatchManager::GetDispatchVehicleView() const
{
    return mpDispatchVehicleView;
}

void cVQMDispatchManager::RepairAfterLoad()
{
    mnToolDispatchType = kNoDispatchTool;
    mpActivePylon = nullptr;
    ClearAvailablePylons();
    for (Record& record : mDispatches)
        if (record.automaton && IsTrackedAfterLoad(record.type))
            Track(record, TrackerAfterLoad(record.type), record.callNumber);
}

// Units of these types had indicators when the city was saved.
bool cVQMDispatchManager::IsTrackedAfterLoad(tDispatchType type)
{
    return type == 0 || type == 1 || type == 5 || type == 6;
}

// Type 5, for example, passes IsTrackedAfterLoad and gets kTrackerDispatch, type 6 gets
// kTrackerDispatchOther, and type 2 gets no indicator. The type decides here, whereas TrackerFor
// looks at the occupant groups of a new automaton.
uint32 cVQMDispatchManager::TrackerAfterLoad(tDispatchType type)
{
    return type == 0 || type == 6 ? cVQMDispatchVehicleView::kTrackerDispatchOther
                                  : cVQMDispatchVehicleView::kTrackerDispatch;
}

void cVQMDispatchManager::Track(Record& record, uint32 tracker, uint32 callNumber)
{
    if (mpDispatchVehicleView && record.automaton)
        record.indicatorHandle = mpDispatchVehicleView->TrackOccupant(record.automaton->AsOccupant(), tracker,
                                                                      callNumber, nullptr);
}

void cVQMDispatchManager::Untrack(Record& record)
{
    if (mpDispatchVehicleView && record.indicatorHandle != 0)
        mpDispatchVehicleView->UntrackOccupant(record.indicatorHandle, false);
    record.indicatorHandle = 0;
}

bool cVQMDispatchManager::CanDispatch(tDispatchType type, float x, float z)
{
    cIVQMDispatchSource* source = GetDispatchSource(uint32(type));
    bool limitReached = false;
    // The limit flag is not looked at here. Dispatch checks it itself, so it can still refuse a
    // point accepted here when the limit is reached and no pylon is carried.
    return source && source->CanDispatch(x, z, &limitReached);
}

bool cVQMDispatchManager::GetDispatchInfo(uint32 id, DispatchInfo& info)
{
    const Record* record = FindRecord(id);
    if (!record)
        return false;
    info.type = record->type;
    info.id = record->id;
    info.callNumber = record->callNumber;
    info.indicatorHandle = record->indicatorHandle;
    info.working = record->working;
    info.x = record->x;
    info.y = record->y;
    info.z = record->z;
    info.station = record->station;
    info.automaton = record->automaton;
    info.pylon = record->pylon;
    return true;
}

uint32 cVQMDispatchManager::GetDispatchCount(tDispatchType type)
{
    return uint32(std::count_if(mDispatches.begin(), mDispatches.end(),
                                [type](const Record& record) { return record.type == type; }));
}

uint32 cVQMDispatchManager::GetDispatchIDArray(tDispatchType type, uint32* ids, uint32& max)
{
    uint32 written = 0;
    // Three matching records with a max of 2 write the first two ids and return 2; a null array
    // returns 0. GetDispatchCount gives the size needed for all of them.
    for (const Record& record : mDispatches)
        if (record.type == type && written < max && ids)
            ids[written++] = record.id;
    return written;
}

bool cVQMDispatchManager::RegisterDispatchSource(cIVQMDispatchSource* source)
{
    if (!source)
        return false;
    // Duplicates are not filtered: a source registered twice has two entries and must be
    // unregistered twice.
    mSources.emplace_back(source);
    return true;
}

bool cVQMDispatchManager::UnregisterDispatchSource(cIVQMDispatchSource* source)
{
    const auto found = std::find(mSources.begin(), mSources.end(), source);
    if (found == mSources.end())
        return false;
    mSources.erase(found);
    return true;
}

cIVQMDispatchSource* cVQMDispatchManager::GetDispatchSource(uint32 type) const
{
    // The first source that accepts the type wins, so the order of registration decides when two
    // of them accept it.
    for (const auto& source : mSources)
        if (source->CanHandleDispatchType(type))
            return source;
    return nullptr;
}

cIVQMAutomaton* cVQMDispatchManager::GetAutomatonFromPylon(cIVQMPylonOccupant* pylon) const
{
    const Record* record = pylon ? FindRecordOfPylon(pylon) : nullptr;
    // The caller gets a bare pointer; the record's reference is what keeps the automaton while the
    // dispatch lasts. It is null for a record that has no automaton yet.
    return record ? record->automaton.operator->() : nullptr;
}

bool cVQMDispatchManager::DoMessage(cIHBMessage2* message)
{
    // Reports are split off first because their answer is HandleAutomatonReport's own, false for
    // an event it does not know; the messages below are all answered with true.
    if (message->GetType() == cIVQMAutomaton::kMsgCallback)
        return HandleAutomatonReport(message);
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    switch (message->GetType())
    {
    case cIVQMOccupant::kMsgRemoved:
        if (standard && standard->GetVoid1())
            HandleStationRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgDisasterEnded:
        ReturnAllToStations();
        break;
    case kMsgViewChanged:
        if (mpDispatchVehicleView)
            mpDispatchVehicleView->HandleViewChanged();
        break;
    default:
        break;
    }
    return true;
}

void cVQMDispatchManager::ReturnAllToStations()
{
    // No record is erased here: a dispatch ends later, when its automaton reports that it is home.
    for (Record& record : mDispatches)
        if (record.automaton)
            record.automaton->ReturnToSourceOccupant();
}

cVQMDispatchManager::Record* cVQMDispatchManager::FindRecord(uint32 id)
{
    const auto found = std::find_if(mDispatches.begin(), mDispatches.end(),
                                    [id](const Record& record) { return record.id == id; });
    // A std::list does not move its elements, so the pointer stays good until this very record is
    // erased, even when other dispatches are added or ended.
    return found == mDispatches.end() ? nullptr : &*found;
}

cVQMDispatchManager::Record* cVQMDispatchManager::FindRecordOfPylon(const cIVQMPylonOccupant* pylon)
{
    // as_const selects the const overload; without it the method would call itself without end.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<Record*>(std::as_const(*this).FindRecordOfPylon(pylon));
}

const cVQMDispatchManager::Record*
cVQMDispatchManager::FindRecordOfPylon(const cIVQMPylonOccupant* pylon) const
{
    const auto found = std::find_if(mDispatches.begin(), mDispatches.end(),
                                    [pylon](const Record& record) { return record.pylon == pylon; });
    return found == mDispatches.end() ? nullptr : &*found;
}

cVQMDispatchManager::Record* cVQMDispatchManager::FindRecordOfAutomaton(const cIVQMAutomaton* automaton)
{
    const auto found =
        std::find_if(mDispatches.begin(), mDispatches.end(),
                     [automaton](const Record& record) { return record.automaton == automaton; });
    return found == mDispatches.end() ? nullptr : &*found;
}

// The message carries the type and the id but not the record, so a receiver has to ask
// GetDispatchInfo for the rest, which fails once the record is erased.
void cVQMDispatchManager::Post(uint32 type, const Record& record)
{
    VQMPostMessage2(type, uint32(record.type), record.id, 0, 0, static_cast<cIVQMDispatchManager*>(this));
}
