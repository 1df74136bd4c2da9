/*
 * Coordinates the city's disasters: it makes a manager for each known kind, counts the disasters
 * under way and keeps the places the camera can visit. The first disaster to begin pauses the
 * simulator, blocks saving and starts the damage assessment; the end of the last one reverses all
 * three. Instances therefore have to pair DisasterHasBegun with DisasterHasEnded. While an
 * assessment runs, DoMessage passes removed occupants and dispatch messages on to mDamage. Begin
 * and end are also posted as messages for others to hear.
 */
#include "VQMDisasters/cVQMDisasterLayer.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

namespace
{
// What the layer listens to while it assesses the damage.
constexpr uint32 kAssessedMessages[] = {
    cIVQMOccupant::kMsgRemoved,
    cIVQMDispatchManager::kMsgDispatchBegun,
    cIVQMDispatchManager::kMsgWorkingStarted,
    cIVQMDispatchManager::kMsgWorkingStopped,
    cIVQMDispatchManager::kMsgDispatchEnded,
};

// The camera follows new disasters unless the player switched it off.
bool JumpsToNewDisasters()
{
    // Without preferences the camera follows too.
    const VQMPreferences* preferences = WL::spPreferences;
    return !preferences || preferences->mDisastersOption != 0;
}
} // namespace

// The first number is the disaster type used to look up a manager, the second the class ID it is
// made from. The type has to equal the kDisasterID of the kind's instances, as with 0xEBFB0404 for
// toxic spills, or their lookup finds nothing.
const cVQMDisasterLayer::tDisasterKind cVQMDisasterLayer::kDisasterKinds[7] = {
    {0xC4C90997, 0xA9B5AB9F}, // volcano
    {0x621CDA33, 0x69C1718E}, // fire
    {0x42963812, 0x0A086BD3}, // earthquake
    {0x4A1332E8, 0x4A132FDF}, // pipe burst
    {0xCA380B06, 0x4A38206C}, // riot
    {0x6A7B4397, 0x6A7B3E9B}, // effect-defined
    {0xEBFB0404, 0xEBFB0402}, // toxic spill
};

cVQMDisasterLayer::~cVQMDisasterLayer()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterLayer::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterLayer::kIID)
        *out = static_cast<cIVQMDisasterLayer*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterLayer::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterLayer::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterLayer::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mDisabledCount = 0;
    for (const tDisasterKind& kind : kDisasterKinds)
    {
        // A manager already in the map is initialized again instead of replaced. A kind whose
        // manager cannot be made is skipped, and GetDisasterManager then returns null for it.
        cIVQMDisasterManager* manager = GetDisasterManager(kind.type);
        if (!manager)
        {
            cJXAutoRefCount<cIVQMDisasterManager> made = MakeManager(kind.managerClassID);
            if (!made)
                continue;
            // Taken before made is moved into the map and left empty. The map key is the manager's
            // own GetID, which must match kind.type for later lookups.
            manager = made;
            mManagers[made->GetID()] = std::move(made);
        }
        manager->Init();
    }
    return true;
}

bool cVQMDisasterLayer::Shutdown()
{
    if (!mbInitialized)
        return true;
    // With the flag down DisasterHasEnded returns at once, so calls to it while the managers shut
    // down change nothing.
    mbInitialized = false;
    EndDamageAssessment();
    for (auto& [type, manager] : mManagers)
        manager->Shutdown();
    mManagers.clear();
    return true;
}

bool cVQMDisasterLayer::EnableDisasters(bool enable)
{
    // Requests are counted: after two disables one enable leaves 1, still disabled. A surplus
    // enable is held at 0, so it cannot cancel a later disable. The result is the new state, not
    // success.
    mDisabledCount = std::max(0, mDisabledCount + (enable ? -1 : 1));
    return DisastersEnabled();
}

bool cVQMDisasterLayer::DisastersEnabled()
{
    return mDisabledCount == 0;
}

cIVQMDisasterManager* cVQMDisasterLayer::GetDisasterManager(uint32 type)
{
    const auto found = mManagers.find(type);
    return found == mManagers.end() ? nullptr : found->second;
}

void cVQMDisasterLayer::DisasterHasBegun(cIVQMDisasterInstance* instance)
{
    // Only the step from 0 to 1 pauses and starts the assessment; a second disaster raises the
    // count to 2 and just posts its message.
    if (mOngoingCount++ == 0)
    {
        if (cIVQMSimulator* simulator = WL::spSimulator)
            simulator->EmergencyPause();
        StartDamageAssessment();
        if (cIVQMCity* city = WL::City())
            city->DisableSave();
    }
    int32 x = 0;
    int32 z = 0;
    // Looks among the registered locations, so an instance that wants its own cell in the message
    // must register before it begins.
    GetMostRecentDisasterLocation(instance, &x, &z);
    PostMessage(kMsgDisasterBegun, uint32(mOngoingCount), uint32(x), uint32(z), instance);
}

void cVQMDisasterLayer::DisasterHasEnded()
{
    // A surplus end is ignored, which keeps the count from dropping below 0.
    if (!mbInitialized || mOngoingCount == 0)
        return;
    if (--mOngoingCount > 0)
        return;
    if (cIVQMCity* city = WL::City())
        city->EnableSave();
    if (cIVQMSimulator* simulator = WL::spSimulator)
        simulator->EmergencyResume();
    // Closed before the message is posted, so listeners read the cost after mDamage.End() has run.
    EndDamageAssessment();
    PostMessage(kMsgDisasterEnded, 0, 0, 0);
}

bool cVQMDisasterLayer::IsADisasterOngoing()
{
    return mOngoingCount != 0;
}

bool cVQMDisasterLayer::GoToNextDisaster()
{
    int32 x = 0;
    int32 z = 0;
    int32 zoom = 0;
    if (!mLocations.GetNext(&x, &z, &zoom))
        return false;
    LookAt(x, z, zoom);
    return true;
}

bool cVQMDisasterLayer::GetMostRecentDisasterLocation(cIVQMDisasterInstance* instance, int32* x, int32* z)
{
    return mLocations.GetMostRecent(instance, x, z);
}

bool cVQMDisasterLayer::RegisterDisasterLocation(cIVQMDisasterInstance* instance, int32 x, int32 z,
                                                 cIVQMOccupant* occupant, int32 zoom, bool goTo)
{
    mLocations.Register(instance, x, z, occupant, zoom);
    // The jump goes through GoToNextDisaster, so mLocations decides which place is shown.
    if (goTo && JumpsToNewDisasters())
        GoToNextDisaster();
    return true;
}

bool cVQMDisasterLayer::UnregisterDisasterLocations(cIVQMDisasterInstance* instance)
{
    return mLocations.Unregister(instance);
}

bool cVQMDisasterLayer::UnregisterDisasterLocationByOccupant(cIVQMDisasterInstance* instance,
                                                             cIVQMOccupant* occupant)
{
    return mLocations.UnregisterByOccupant(instance, occupant);
}

int32 cVQMDisasterLayer::GetDisasterLocationCount()
{
    return mLocations.Count();
}

bool cVQMDisasterLayer::GetDisasterLocationByIndex(int32 index, cIVQMDisasterInstance** instance, int32* x,
                                                   int32* z)
{
    const cVQMDisasterLocations::tDisasterLocation* location = mLocations.At(index);
    // On failure the outputs are left untouched.
    if (!location || !location->instance)
        return false;
    // Each output may be null. The instance is handed over with a reference of its own, which the
    // caller has to release.
    if (instance)
    {
        *instance = location->instance;
        location->instance->AddRef();
    }
    if (x)
        *x = location->x;
    if (z)
        *z = location->z;
    return true;
}

const cIVQMDisasterLayer::tDisasterCost* cVQMDisasterLayer::GetDisasterCost()
{
    // Points at the layer's own figures, which change with the next assessment; a caller that
    // needs them longer should copy them.
    return &mDamage.Cost();
}

bool cVQMDisasterLayer::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // Messages that arrive outside an assessment, or are not of the standard kind, are ignored but
    // still answered with true.
    if (!mbAssessing || !message ||
        !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return true;
    const uint32 type = message->GetType();
    // Whatever is not a removal is taken for a dispatch message, so a new entry in
    // kAssessedMessages of another sort needs its own branch here.
    if (type == cIVQMOccupant::kMsgRemoved)
        mDamage.OnOccupantRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
    else
        mDamage.OnDispatch(type, uint32(standard->GetData1()), uint32(standard->GetData2()));
    return true;
}

cJXAutoRefCount<cIVQMDisasterManager> cVQMDisasterLayer::MakeManager(uint32 classID)
{
    cJXAutoRefCount<cIVQMDisasterManager> manager;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(classID, cIVQMDisasterManager::kIID, manager.AsPPVoidParam()))
        return nullptr;
    return manager;
}

void cVQMDisasterLayer::StartDamageAssessment()
{
    // Subscribes only when not yet assessing, so each type is added once and the single removal in
    // EndDamageAssessment matches it.
    if (cIHBMessageServer2* server = WL::spMS2; server && !mbAssessing)
        for (uint32 type : kAssessedMessages)
            server->AddNotification(this, type);
    mbAssessing = true;
    mDamage.Start();
}

void cVQMDisasterLayer::EndDamageAssessment()
{
    // The last assessment's figures stand until the next one starts.
    if (!mbAssessing)
        return;
    if (cIHBMessageServer2* server = WL::spMS2)
        for (uint32 type : kAssessedMessages)
            server->RemoveNotification(this, type);
    mbAssessing = false;
    mDamage.End();
}

void cVQMDisasterLayer::PostMessage(uint32 type, uint32 data1, uint32 data2, uint32 data3,
                                    cIVQMDisasterInstance* instance)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    message->SetData3(data3);
    // The begun message carries the disaster type as data 4 and the instance itself; the ended
    // message passes no instance and has neither.
    if (instance)
    {
        message->SetData4(instance->GetID());
        message->SetIHBUnknown(instance);
    }
    server->MessagePost(message, false);
}

void cVQMDisasterLayer::LookAt(int32 x, int32 z, int32 zoom)
{
    cIVQMCity* city = WL::City();
    cIVQM3DRender* renderer = WL::spRenderer;
    cIVQMCameraControl* camera = renderer ? renderer->GetCameraControl() : nullptr;
    // Without a city or a camera the view stays as it is.
    if (!city || !camera)
        return;
    cQ3DVector3 target;
    city->CellCenterToPosition(x, z, target.x, target.z);
    cITRNTerrain* terrain = WL::Terrain();
    // The altitude is asked for at the cell's centre, so x and z must be filled first; without
    // terrain the height is 0.
    target.y = terrain ? terrain->GetAltitude(target.x, target.z) : 0.0f;
    camera->SetViewTargetPosition(target);
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    // Zooms in only from more than one step away: for zoom 5 a camera at 3 moves to 5, while one
    // at 4 stays. A location registered with zoom 0 compares -1 and so leaves any camera zoom of 0
    // or more alone.
    if (properties && properties->BoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges) &&
        zoom - 1 > camera->GetZoom())
        camera->SetZoom(float(zoom));
}
