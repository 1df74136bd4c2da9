/*
 * Ties the traffic map to the running city: it sets up and tears down the map's grid, filters and
 * subscriptions, and turns incoming messages into calls on its handlers. Init makes the grid and
 * filters before subscribing, since the occupant handlers ignore whatever arrives without a
 * filter, and Shutdown takes the same things down. Inserted and removed occupants are sorted by
 * the two filters into network pieces, stoplight props and trains, each with its own path.
 * Reference counting governs the object's life, and the destructor runs Shutdown itself.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"

#include <bit>

namespace
{
// Subscribe uses this one list for both adding and removing, so the two stay matched. The
// animation tick is absent because it comes through the tick manager; any other message handled in
// DoMessage has to be listed here.
constexpr uint32 kNetworkMapMessages[] = {cVQMTrafficNetworkMap::kMsgCityInitialized,
                                          cVQMTrafficNetworkMap::kMsgTrafficMapUpdated,
                                          cVQMTrafficNetworkMap::kMsgNetworkUsableChanged,
                                          cVQMTrafficNetworkMap::kMsgOccupantInserted,
                                          cVQMTrafficNetworkMap::kMsgOccupantRemoved,
                                          cVQMTrafficNetworkMap::kMsgViewZoomRotationSet,
                                          cVQMTrafficNetworkMap::kMsgViewScrollSet,
                                          cVQMTrafficNetworkMap::kMsgScrollBegins,
                                          cVQMTrafficNetworkMap::kMsgScrollEnds};

// Gives null for a null object or one that is not a network piece; otherwise the returned pointer
// holds a reference until it goes out of scope.
cJXAutoRefCount<cIVQMNetworkOccupant> NetworkPieceOf(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (object)
        object->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam());
    return piece;
}
} // namespace

cVQMTrafficNetworkMap::~cVQMTrafficNetworkMap()
{
    Shutdown();
}

bool cVQMTrafficNetworkMap::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    switch (iid)
    {
    case cIVQMTrafficNetworkMap::kIID:
        *out = static_cast<cIVQMTrafficNetworkMap*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    // Going through one fixed base yields the same cIHBUnknown address on every query, as identity
    // comparison of objects requires.
    case cIHBUnknown::kIID:
        *out = static_cast<cIHBUnknown*>(static_cast<cIHBMessageTarget*>(this));
        break;
    default:
        *out = nullptr;
        return false;
    }
    // The reference belongs to the caller, who must release it.
    AddRef();
    return true;
}

uint32 cVQMTrafficNetworkMap::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMTrafficNetworkMap::Release()
{
    // The count starts at zero, so a release without an earlier AddRef also deletes. On the last
    // release the count stays at one while the destructor runs, so a paired AddRef and Release
    // during Shutdown does not delete a second time.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMTrafficNetworkMap::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // The grid has to exist before LayOutLoadedCells places the tiles of a read map in it. Without
    // a city no grid is allocated, but the rest of the setup still goes ahead.
    if (cIVQMCity* city = WL::City())
        AllocateGrid(city->CellCountX(), city->CellCountZ());
    LayOutLoadedCells();
    mpOccupantManager = WL::OccupantManager();
    mpNetworkFilter = new cTrafficNetworkFilter_NetworkMap;
    mpStoplightFilter = new cStoplightPropFilter;
    mLights.SetPropSource(mpOccupantManager, mpStoplightFilter);
    Subscribe(true);
    if (mbLoaded)
        MakeTunnelPaths();
    return true;
}

bool cVQMTrafficNetworkMap::Shutdown()
{
    // A read map not yet started holds its pieces too.
    FreeRecordedState();
    if (!mbInitialized)
        return true;
    // Detaches mLights from the filter and the occupant manager before the references to them are
    // dropped below.
    mLights.SetPropSource(nullptr, nullptr);
    Subscribe(false);
    mpNetworkFilter = nullptr;
    mpStoplightFilter = nullptr;
    mpOccupantManager = nullptr;
    mbInitialized = false;
    return true;
}

// Also runs for a map that was never started and again from the destructor after an explicit
// Shutdown, so each step must cope with state that is already empty.
void cVQMTrafficNetworkMap::FreeRecordedState()
{
    FreeLoadedCells();
    FreeGrid();
    // Every tile is gone, so no block of the arena is in use.
    mpTileArena.reset();
    ClearIntersectionMap();
    ClearTrainJunctionMap();
    // Each entry holds one reference to its piece. Clearing the map afterwards keeps a second call
    // from releasing them again.
    for (auto& [key, pieces] : mUnusablePieces)
        for (cIVQMNetworkOccupant* piece : pieces)
            piece->Release();
    mUnusablePieces.clear();
}

void cVQMTrafficNetworkMap::Subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kNetworkMapMessages, on);
    // Removal must name the same priority as the addition. A service that is absent is skipped.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        on ? ticks->AddTickableObject(this, kAnimationTickPriority)
           : ticks->RemoveTickableObject(this, kAnimationTickPriority);
}

bool cVQMTrafficNetworkMap::DoMessage(cHBMessage&)
{
    return false;
}

// Returns true in every case, even for a null message, one without the standard interface or a
// type not listed.
bool cVQMTrafficNetworkMap::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return true;
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        HandlePostCityInit();
        break;
    case kMsgTrafficMapUpdated:
        // Only notes the change; no map work is done while the message is being delivered.
        mbTrafficUpdated = true;
        break;
    case kMsgAnimationTick:
    {
        // The tick manager hands over the elapsed time in milliseconds as
        // float bits.
        const float milliseconds = std::bit_cast<float>(uint32(standard->GetData3()));
        DoAnimationTick(uint32(milliseconds), milliseconds / 1000.0f);
        break;
    }
    case kMsgNetworkUsableChanged:
        HandleUsableChanged(*standard);
        break;
    case kMsgOccupantInserted:
        HandleOccupantInserted(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgOccupantRemoved:
        HandleOccupantRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgViewZoomRotationSet:
        HandleViewChanged();
        break;
    case kMsgViewScrollSet:
        HandleViewScrolled();
        break;
    case kMsgScrollBegins:
        mbScrolling = true;
        break;
    case kMsgScrollEnds:
        // The flag is cleared first, so the view is re-evaluated with scrolling already over.
        mbScrolling = false;
        HandleViewChanged();
        break;
    default:
        break;
    }
    return true;
}

void cVQMTrafficNetworkMap::HandleUsableChanged(const cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = NetworkPieceOf(object);
    // Only a change to usable is acted on; a zero in the first data field is ignored. The null
    // test on the piece must come before the filter test, which dereferences it.
    if (message.GetData1() == 0 || !piece || !mpNetworkFilter ||
        !mpNetworkFilter->IsOccupantIncluded(piece->AsOccupant()))
        return;
    HandleNetworkOccupantUsable(piece, true);
}

void cVQMTrafficNetworkMap::HandleOccupantInserted(cIVQMOccupant* occupant)
{
    if (!occupant || !mpNetworkFilter || !mpStoplightFilter)
        return;
    if (mpNetworkFilter->IsOccupantIncluded(occupant))
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = NetworkPieceOf(occupant);
        // Serves only to test for the tunnel interface; it releases the reference the query took
        // when the block ends.
        cJXAutoRefCount<cIVQMNetworkTunnelOccupant> tunnel;
        // Subway pieces and tunnel portals are never under construction.
        if (piece->IsOfType(cIVQMNetworkManager::kSubway) ||
            piece->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, tunnel.AsPPVoidParam()))
            HandleNetworkOccupantUsable(piece, true);
        else
            HandleInsertNetworkOccupant(piece);
        return;
    }
    if (!mpStoplightFilter->IsOccupantIncluded(occupant) || !WL::City())
        return;
    // What follows concerns stoplight props: the prop's ground position, without its height, leads
    // to a cell, the cell to its piece and the piece to an intersection record, whose props are
    // then updated with reset on. A prop at a piece without a record is ignored.
    float position[3] = {};
    occupant->GetPosition(position);
    int x = 0;
    int z = 0;
    WL::City()->PositionToCell(position[0], position[2], x, z);
    auto found = mIntersections.find(FindNetworkOccupant(x, z));
    if (found != mIntersections.end())
        UpdateIntersectionProps(found->first, found->second, true);
}

void cVQMTrafficNetworkMap::HandleOccupantRemoved(cIVQMOccupant* occupant)
{
    if (!occupant || !mpNetworkFilter)
        return;
    // Network pieces leave the map's index, while trains, which are not network pieces, only have
    // to be taken out of mLights. Members of the train group that are not traffic automata fail
    // the cast and are passed over.
    if (mpNetworkFilter->IsOccupantIncluded(occupant))
        HandleRemoveNetworkOccupant(NetworkPieceOf(occupant));
    else if (occupant->IsOccupantGroup(cVQMTrafficIntersections::kTrainGroup))
        if (auto* train = dynamic_cast<cVQMTrafficAutomaton*>(occupant))
            mLights.RemoveTrain(train);
}
