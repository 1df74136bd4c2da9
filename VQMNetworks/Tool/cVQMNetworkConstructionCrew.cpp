/*
 * Manages a construction crew from Init to deletion. Init registers it with the network manager,
 * keeps the sound system and subscribes to messages, which then reach the crew through DoMessage.
 * Shutdown undoes this: it stops the vehicles' crews, makes the remaining pieces usable and drops
 * the references held. Dropping the last reference runs Shutdown before deletion, and
 * mbInitialised turns repeated calls of Init or Shutdown into no-ops.
 */
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMViewLevelInformation.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

// The crew's life: counting, messages, starting and shutting down, and the
// marks it leaves on the pieces.

bool cVQMNetworkConstructionCrew::sbInited = false;

namespace
{
// The animation tick, which DoMessage also handles, is not listed because SetTicking arranges it
// through the tick manager.
constexpr uint32 kCrewMessages[] = {cVQMNetworkConstructionCrew::kMsgOccupantRemoved,
                                    cVQMNetworkConstructionCrew::kMsgCityClosing,
                                    cVQMNetworkConstructionCrew::kMsgAboutToSave};
} // namespace

cVQMNetworkConstructionCrew::~cVQMNetworkConstructionCrew()
{
    // A crew never initialised still owns what it was handed.
    for (tConstructionCrewData& crew : mCrews)
        StopConstruction(crew, true);
    // After a Shutdown the lists are already empty and the sound pointer is null, so nothing is
    // released twice.
    MarkOccupantsUsable(mPieces, true);
    if (mpSoundSystem)
        mpSoundSystem->Release();
}

bool cVQMNetworkConstructionCrew::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID)
        return false;
    *out = this;
    AddRef();
    return true;
}

uint32 cVQMNetworkConstructionCrew::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMNetworkConstructionCrew::Release()
{
    // The last Release leaves the count at 1 while Shutdown runs. The keepAlive there raises it to
    // 2 and drops it back to 1, and mbFinishing makes that nested Release only count down. Without
    // the flag it would start a second deletion.
    if (mRefCount >= 2 || mbFinishing)
    {
        if (mRefCount > 0)
            --mRefCount;
        return uint32(mRefCount);
    }
    mbFinishing = true;
    Shutdown();
    delete this;
    return 0;
}

bool cVQMNetworkConstructionCrew::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    // Handling may shut the crew down and unregister it; it stays until done.
    cJXAutoRefCount<cVQMNetworkConstructionCrew> keepAlive(this);
    switch (standard->GetType())
    {
    // Saving ends the construction just as closing the city does, and the crew does not resume by
    // itself afterwards.
    case kMsgCityClosing:
    case kMsgAboutToSave:
        Shutdown();
        break;
    case kMsgOccupantRemoved:
        DoOccupantRemoved(standard->GetIHBUnknown());
        break;
    case kVQMMessageAnimationTick:
        DoAnimationTick(uint32(standard->GetData2()));
        break;
    default:
        break;
    }
    return true;
}

bool cVQMNetworkConstructionCrew::StaticInit()
{
    sbInited = true;
    return true;
}

bool cVQMNetworkConstructionCrew::StaticShutdown()
{
    sbInited = false;
    return true;
}

bool cVQMNetworkConstructionCrew::Init(uint32 cellsAcross, float secondsPerCell, float speed,
                                       uint32 leadVehicleModel, uint32 trailingVehicleModel, uint32 pathType)
{
    // A second Init changes nothing, even when its arguments differ; only a Shutdown in between
    // lets new values in.
    if (mbInitialised)
        return true;
    if (!sbInited)
        StaticInit();
    if (cIVQMNetworkManager* manager = WL::NetworkManager())
        manager->RegisterConstructionCrew(this);
    mCellsAcross = cellsAcross;
    // Seconds become whole milliseconds with the fraction cut off: 0.25 gives 250.
    mTimePerCell = int32(secondsPerCell * 1000.0f);
    mSpeedFactor = speed / 1000000.0f;
    mLeadVehicleModel = leadVehicleModel;
    mTrailingVehicleModel = trailingVehicleModel;
    mPathType = pathType;
    if (cIHBSndSys* sound = WL::SS())
    {
        // This reference is held until Shutdown or the destructor releases it.
        sound->AddRef();
        mpSoundSystem = sound;
    }
    mPieces.clear();
    mSteps.clear();
    mCells.clear();
    mCrews.clear();
    SetSubscribed(true);
    mbInitialised = true;
    return true;
}

// When the manager held the last reference, the crew is deleted as keepAlive goes out of scope, so
// a caller without a reference of its own must not touch the crew afterwards.
bool cVQMNetworkConstructionCrew::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Unregistering drops the manager's reference, which may be the last.
    cJXAutoRefCount<cVQMNetworkConstructionCrew> keepAlive(this);
    // Cleared before anything else, so that a Shutdown reached again from the steps below, or from
    // the final Release, returns at once.
    mbInitialised = false;
    SetSubscribed(false);
    SetTicking(false);
    for (tConstructionCrewData& crew : mCrews)
        StopConstruction(crew, true);
    MarkOccupantsUsable(mPieces, true);
    mSteps.clear();
    mCells.clear();
    mCrews.clear();
    // Released only after the crews have stopped, because SendConstructionMessage stays silent
    // without the sound system.
    if (mpSoundSystem)
    {
        mpSoundSystem->Release();
        mpSoundSystem = nullptr;
    }
    if (cIVQMNetworkManager* manager = WL::NetworkManager())
        manager->UnregisterConstructionCrew(this);
    return true;
}

void cVQMNetworkConstructionCrew::SetSubscribed(bool subscribed)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kCrewMessages)
    {
        if (subscribed)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMNetworkConstructionCrew::SetTicking(bool ticking)
{
    // Keeps the crew from being added or removed twice. The flag changes only once the tick
    // manager has been reached, so a call made without one can be repeated later.
    if (mbTicking == ticking)
        return;
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (!ticks)
        return;
    if (ticking)
        ticks->AddTickableObject(this, kTickPriority);
    else
        ticks->RemoveTickableObject(this, kTickPriority);
    mbTicking = ticking;
}

void cVQMNetworkConstructionCrew::MarkOccupantUsable(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    // Underground views keep their own translucency for surface pieces.
    if (WL::spView3D && WL::spView3D->GetCurrentViewLevel() == cVQMViewLevelInformation::kNormalViewLevel)
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->SetVisibility(true, true);
    // Set whatever the view level and even when the piece has no occupant; only the translucency
    // above depends on the view.
    piece->SetNetworkFlag(kNetworkFlagUsable);
}

// With release, the list's references are given back and the list is emptied, so the caller must
// not use its pieces afterwards. Without it, the pieces are only marked and the list stays as it
// was. Null entries are skipped.
void cVQMNetworkConstructionCrew::MarkOccupantsUsable(tPieceList& pieces, bool release)
{
    for (cIVQMNetworkOccupant* piece : pieces)
    {
        MarkOccupantUsable(piece);
        if (release && piece)
            piece->Release();
    }
    if (release)
        pieces.clear();
}

namespace
{
// Null for a null piece or one without an occupant, so callers test just the result. The pointer
// is borrowed and is not released.
cIKZPropertyHolder* CrewCountHolder(cIVQMNetworkOccupant* piece)
{
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    return occupant ? occupant->AsPropertyHolder() : nullptr;
}
} // namespace

// The count lives on the piece itself as a property. A piece without it counts as 0, so the first
// crew writes 1 and a second one 2.
void cVQMNetworkConstructionCrew::AddCrewToNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    if (cIKZPropertyHolder* holder = CrewCountHolder(piece))
        cKZPropertyHelp::SetPropertyValue(holder, kCrewCountProperty, GetNetworkOccupantCrewCount(piece) + 1);
}

void cVQMNetworkConstructionCrew::RemoveCrewFromNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    const uint32 count = GetNetworkOccupantCrewCount(piece);
    // The count is unsigned, so taking 1 from 0 would wrap to 4294967295. The property stays on
    // the piece with value 0 after the last crew leaves.
    if (count == 0)
        return;
    if (cIKZPropertyHolder* holder = CrewCountHolder(piece))
        cKZPropertyHelp::SetPropertyValue(holder, kCrewCountProperty, count - 1);
}

uint32 cVQMNetworkConstructionCrew::GetNetworkOccupantCrewCount(cIVQMNetworkOccupant* piece)
{
    uint32 count = 0;
    const cIKZPropertyHolder* holder = CrewCountHolder(piece);
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kCrewCountProperty, count))
        return 0;
    return count;
}

void cVQMNetworkConstructionCrew::SendConstructionMessage(uint32 type, cIVQMNetworkOccupant* piece,
                                                          uint32 data2, uint32 data3)
{
    cIHBMessageServer2* server = WL::spMS2;
    // Without a sound system nothing is sent, which covers a crew before Init and after Shutdown.
    if (!mpSoundSystem || !server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    // With no piece, or a piece without an occupant, the message still goes out but carries no
    // object.
    message->SetType(type);
    if (cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr)
        message->SetIHBUnknown(occupant);
    // The audio tells crews apart by their address.
    message->SetData1(uint64(reinterpret_cast<uintptr_t>(this)));
    message->SetData2(data2);
    message->SetData3(data3);
    server->MessagePost(message, false);
}
