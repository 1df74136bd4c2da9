/*
 * Keeps the city's list of burning occupants and runs the fire disaster that lasts while the list
 * is not empty. Ticks lead to Update, which works off the burn-down queue, lets UpdatePhase begin
 * or end the disaster, updates the fires when they are due and announces new ones. Init publishes
 * this instance's flame curves through static pointers of the fire occupants, and Shutdown
 * withdraws them. Fires that came with a loaded city are taken into the same list once the city is
 * ready, and the message server is told of changes in phase and severity.
 */
#include "VQMDisasters/cVQMDisasterInstanceFire.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <vector>

namespace
{
constexpr uint32 kTickPriority = 192;
constexpr uint32 kMsgAgentTick = 0x66956813;
constexpr uint32 kMsgViewFilterChanged = 0x06CDB65B;
constexpr uint32 kMsgViewMoved = 0xA6B79602;
// Posted once a city, new or loaded, stands ready.
constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
constexpr uint32 kSubscribed[] = {kMsgViewFilterChanged, kMsgViewMoved, kMsgCityInitialized};
// Flames show only at the closest view level.
constexpr uint32 kFlameViewLevel = 1;

uint32 CurrentViewLevel()
{
    cIVQMView3DWin* view = WL::spView3D;
    // Without a 3D view the flame level is assumed, so ShowFires leaves the fires visible.
    return view ? view->GetCurrentViewLevel() : kFlameViewLevel;
}
} // namespace

cVQMDisasterInstanceFire::cVQMDisasterInstanceFire(cIVQMDisasterManager* manager)
    : mpManager(manager), mTimer(cJXTimer::kMilliseconds)
{
}

cVQMDisasterInstanceFire::~cVQMDisasterInstanceFire()
{
    // No message may take a reference to an instance going away.
    mbDestroying = true;
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceFire::QueryInterface(uint32 iid, void** out)
{
    // The casts choose one of several bases with different addresses; a void pointer made straight
    // from this could not be used as the interface asked for.
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIVQMDisasterInstanceFire::kIID)
        *out = static_cast<cIVQMDisasterInstanceFire*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterInstanceFire::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceFire::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterInstanceFire::Init()
{
    if (mbInitialized)
        return true;
    mTuning.Read();
    mbInitialized = true;
    // A manager given to the constructor is kept; the layer is asked only when there is none.
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer; layer && !mpManager)
        mpManager = layer->GetDisasterManager(kDisasterID);
    if (mpManager)
        mpManager->AddInstanceToList(this);
    // These statics point into this instance's own tuning, so they must not outlive it. The tuning
    // has been read by now, and a later change through Tuning() reaches the flames as well.
    cVQMFireOccupant::mpTopFireCurve = &mTuning.mTopFlameCurve;
    cVQMFireOccupant::mpSideFireCurve = &mTuning.mSideFlameCurve;
    if (cIVQMCity* city = WL::City())
    {
        mCellCountX = city->CellCountX();
        mCellCountZ = city->CellCountZ();
    }
    if (!mpDemolition)
        mpDemolition = WL::spDemolition;
    mTimer.Restart();
    mpFilter = new cVQMOccupantTypesFilter(
        {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypeFlora, cIVQMOccupant::kTypeProp});
    Subscribe(true);
    Update();
    return true;
}

bool cVQMDisasterInstanceFire::Shutdown()
{
    if (!mbInitialized)
        return true;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->UnregisterDisasterLocations(this);
    Subscribe(false);
    if (cIVQMSimulator* simulator = WL::spSimulator)
        simulator->RemoveAgent(this);
    if (mbTicking)
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(this, kTickPriority);
    mbTicking = false;
    mpFilter = nullptr;
    KillAllFires();
    mFires.clear();
    mFamilies.clear();
    mBurnDownQueue.clear();
    // Withdrawn only while they are still this instance's curves; another instance initialised
    // since may have put its own there.
    if (cVQMFireOccupant::mpTopFireCurve == &mTuning.mTopFlameCurve)
        cVQMFireOccupant::mpTopFireCurve = nullptr;
    if (cVQMFireOccupant::mpSideFireCurve == &mTuning.mSideFlameCurve)
        cVQMFireOccupant::mpSideFireCurve = nullptr;
    mbInitialized = false;
    mpDemolition = nullptr;
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    if (mpManager)
        mpManager->RemoveInstanceFromList(this);
    return true;
}

bool cVQMDisasterInstanceFire::Update()
{
    // The queue comes first, so that any change it makes to the fire list is seen by UpdatePhase
    // in the same call. Fires are updated only after that, when a disaster that has just begun has
    // already set its due time.
    ProcessBurnDownQueue();
    UpdatePhase();
    if (!mFires.empty())
    {
        const uint32 now = Now();
        // Zero stands for no due time yet and makes the first update due at once.
        if (mNextUpdateTime == 0)
            mNextUpdateTime = now;
        // However late, one fire update a call.
        if (now >= mNextUpdateTime)
        {
            UpdateAllFires();
            // The due time moves on by one interval, not to the present, so missed updates are
            // made up one per call. Due at 5000 and called at 7300, it becomes 6000, and the next
            // two calls update again before it reaches 8000.
            mNextUpdateTime += kUpdateInterval;
        }
    }
    if (mNewBuildingFires != 0 || mNewFloraFires != 0)
    {
        // The counts cover the new fires since the last such message and are cleared once posted,
        // so a fire is announced once.
        PostMessage(kMsgNewFires, mNewBuildingFires, mNewFloraFires, nullptr);
        mNewBuildingFires = mNewFloraFires = 0;
    }
    return true;
}

bool cVQMDisasterInstanceFire::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    switch (message->GetType())
    {
    case kVQMMessageAnimationTick:
    case kMsgAgentTick:
        Update();
        break;
    case kMsgViewMoved:
        // A copy with its own references is walked, so a fire that leaves the list during its
        // ViewUpdate neither breaks the loop nor is destroyed under it.
        for (const cJXAutoRefCount<cVQMFireOccupant>& fire : tFireList(mFires))
            fire->ViewUpdate();
        break;
    case kMsgViewFilterChanged:
        ShowFires();
        break;
    case kMsgCityInitialized:
        AdoptLoadedFires();
        break;
    default:
        break;
    }
    return true;
}

uint32 cVQMDisasterInstanceFire::SetCause(uint32 cause)
{
    // The first cause named stays until BeginDisaster clears it; a later caller gets that one back
    // instead of its own.
    if (mCause == kCauseNone)
        mCause = cause;
    return mCause;
}

bool cVQMDisasterInstanceFire::GetLocation(int32&, int32&)
{
    // A fire's places are the locations it registers with the layer.
    return false;
}

uint32 cVQMDisasterInstanceFire::GetFireCountInCellRect(VQMRect<int32>& cells)
{
    uint32 count = 0;
    for (const cJXAutoRefCount<cVQMFireOccupant>& fire : mFires)
    {
        cIVQMOccupant* target = fire->GetTarget();
        if (!target)
            continue;
        VQMRect<int> reached;
        target->GetBoundingCityCells(reached);
        // Both rectangles include their edges, so sharing one cell is enough: a building on cells
        // 4 to 6 counts for a query from 6 to 9. It counts once however many cells overlap.
        if (reached.x1 <= cells.x2 && reached.x2 >= cells.x1 && reached.z1 <= cells.z2 &&
            reached.z2 >= cells.z1)
            ++count;
    }
    return count;
}

void cVQMDisasterInstanceFire::Subscribe(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kSubscribed)
        subscribe ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

void cVQMDisasterInstanceFire::UpdatePhase()
{
    // Acts only on a change between burning and not burning, so repeated calls do not announce the
    // disaster twice. Without a simulator no disaster begins, though the fires stay listed.
    if (!mFires.empty() && mPhase != kPhaseActive && WL::spSimulator)
        BeginDisaster();
    else if (mFires.empty() && mPhase == kPhaseActive)
        EndDisaster();
}

void cVQMDisasterInstanceFire::BeginDisaster()
{
    mCause = kCauseNone;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->DisasterHasBegun(this);
    if (cIVQMAnimationTickManager* ticks = WL::ATM(); ticks && !mbTicking)
        mbTicking = ticks->AddTickableObject(this, kTickPriority);
    // Drops the due time left from an earlier disaster. If that were 9000 and the new fire broke
    // out at 60000, the catching up in Update would otherwise run 52 updates on as many successive
    // calls.
    mNextUpdateTime = Now();
    mPhase = kPhaseActive;
    PostMessage(kMsgPhase, kDisasterID, mPhase, nullptr);
    mSeverity = 1;
    PostMessage(kMsgSeverity, mSeverity, 0, nullptr);
}

void cVQMDisasterInstanceFire::EndDisaster()
{
    mSeverity = 0;
    PostMessage(kMsgSeverity, mSeverity, 0, nullptr);
    mPhase = kPhaseEnded;
    PostMessage(kMsgPhase, kDisasterID, mPhase, nullptr);
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
    {
        layer->UnregisterDisasterLocations(this);
        layer->DisasterHasEnded();
    }
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(kHistoryFireDisasters, 1);
    if (cIVQMAnimationTickManager* ticks = WL::ATM(); ticks && mbTicking)
        ticks->RemoveTickableObject(this, kTickPriority);
    mbTicking = false;
    // A family in this set has its place registered already. The layer has just dropped those
    // places, so the set must be emptied with them.
    mFamilies.clear();
}

void cVQMDisasterInstanceFire::UpdateAllFires()
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    mbTutorial = tutorial && tutorial->IsTutorial();
    // Fires lit by spreading join the next update; fires killed on the way
    // are passed over.
    const tFireList fires = mFires;
    for (const cJXAutoRefCount<cVQMFireOccupant>& fire : fires)
    {
        // The copy may still name a fire that an earlier one in this loop has put out; only those
        // still listed are updated.
        if (FindFire(fire) == mFires.end())
            continue;
        if (!fire->GetTarget())
        {
            KillAllFires();
            return;
        }
        UpdateFire(fire);
    }
}

void cVQMDisasterInstanceFire::ShowFires()
{
    const bool visible = CurrentViewLevel() == kFlameViewLevel;
    // This walks the live list, so SetVisible must not add or remove fires.
    for (const cJXAutoRefCount<cVQMFireOccupant>& fire : mFires)
        fire->SetVisible(visible);
}

// Fires saved with the city come back as occupants alone: they are taken in
// again as one family, so that they burn on and end.
void cVQMDisasterInstanceFire::AdoptLoadedFires()
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || mCellCountX <= 0 || mCellCountZ <= 0)
        return;
    ilist<cIVQMOccupant*> found;
    const int min[2] = {0, 0};
    // The corners are inclusive: a city 256 cells wide is searched from 0 to 255.
    const int max[2] = {mCellCountX - 1, mCellCountZ - 1};
    occupants->GetOccupantsByStandardCityCells(found, min, max, uint32(cIVQMOccupant::kTypeFire), 0xFFFFFFFF);
    // Own references are taken before the list's are given back, so the occupants stay valid
    // through the loop, even those it removes from the city.
    std::vector<cJXAutoRefCount<cIVQMOccupant>> held(found.begin(), found.end());
    occupants->ReleaseOccupantList(found);
    const uint32 family = mRandom.RandomUint32Uniform();
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : held)
    {
        cJXAutoRefCount<cIVQMFireOccupant> face;
        if (!occupant->QueryInterface(cIVQMFireOccupant::kIID, face.AsPPVoidParam()) || !face)
            continue;
        // The list holds the concrete class, which the interface alone does not give. Fires
        // already listed are skipped, so a second city message adds no duplicates.
        auto* fire = dynamic_cast<cVQMFireOccupant*>(face.operator->());
        if (!fire || FindFire(fire) != mFires.end())
            continue;
        if (!fire->GetTarget())
        {
            // A fire with nothing to burn is taken out of the city instead of being listed.
            occupants->RemoveOccupant(occupant, true, 0);
            continue;
        }
        // Only the first fire adopted adds the family to the set, so the whole group registers a
        // single place with the layer.
        if (mFamilies.insert(family).second)
            RegisterLocation(fire->GetTarget(), false);
        fire->SetFamily(family);
        mFires.emplace_back(fire);
    }
    // BeginDisaster is what asks for animation ticks, so the phase is moved here instead of
    // leaving the adopted fires to wait for some other Update.
    UpdatePhase();
}

void cVQMDisasterInstanceFire::PostIgnition(cVQMFireOccupant* fire, bool lit)
{
    PostMessage(kMsgIgnition, 0, lit ? 1 : 0, fire->AsOccupant());
}

void cVQMDisasterInstanceFire::PostMessage(uint32 type, uint32 data1, uint32 data2, cIVQMOccupant* occupant)
{
    cIHBMessageServer2* server = WL::spMS2;
    // The message takes the instance as its object, which must not happen once the destructor is
    // running; the fires killed there go unannounced.
    if (!server || mbDestroying)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    // The class reaches the common unknown through several bases, so the cast names the one that
    // receivers get.
    message->SetIHBUnknown(static_cast<cIVQMDisasterInstanceFire*>(this));
    if (occupant)
        message->SetVoid1(occupant);
    server->MessagePost(message, false);
}
