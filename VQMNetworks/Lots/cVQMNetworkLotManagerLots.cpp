/*
 * Creates, replaces and removes the lots on road cells. Queued cells are drained one at a time:
 * the cell's road piece is styled, then the cell gets a lot, keeps a fitting or pinned one, or has
 * an unfitting one replaced. A new lot enters the table before its props and flora are placed, at
 * positions turned and mirrored with the piece. Clearing works on the whole cell and precedes both
 * removal and redevelopment, so old objects do not mix with new ones.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/VQMCityCells.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>

namespace
{
constexpr uint32 kNetworkLotAvenueBit = 0x40;
// Pieces a cell update leaves alone: previews and lots' connection nodes.
constexpr uint32 kNetworkLotSkippedPieceFlags = kNetworkFlagPreview | kNetworkFlagConnectionNode;
// A prop object with this flag bit is not placed on network lots.
constexpr uint8 kNetworkLotPropNotPlaced = 0x01;
// The occupant flag of a prop standing on a flipped piece.
constexpr uint32 kNetworkLotPropFlipped = 0x80;
constexpr float kNetworkLotCellMetres = 16.0f;

// The test must come before the packing: CellKey(-1, 3) is 0xFF03, which reads back as cell (255,
// 3).
void AddCellInCity(std::vector<uint16>& keys, int x, int z)
{
    if (VQMCellIsInCity(x, z))
        keys.push_back(cVQMNetworkLotManager::CellKey(x, z));
}
} // namespace

std::vector<uint16> cVQMNetworkLotManager::RingOfCellsAroundLot(const VQMRect<int>& lot)
{
    // A lot on the single cell (5, 5) gives 4 to 6 both ways: three cells on top, two at the sides
    // and three below, eight in all.
    const int left = lot.x1 - 1, top = lot.z1 - 1;
    // An inverted rectangle collapses to one column or row instead of a negative span: x1 = 5 and
    // x2 = 2 give left = right = 4. The comparisons below then keep that column or row from being
    // listed twice.
    const int right = std::max(left, lot.x2 + 1), bottom = std::max(top, lot.z2 + 1);
    std::vector<uint16> keys;
    for (int x = left; x <= right; ++x)
        AddCellInCity(keys, x, top);
    // The corners belong to the top and bottom rows, so the sides leave both ends out.
    for (int z = top + 1; z < bottom; ++z)
    {
        AddCellInCity(keys, left, z);
        if (right != left)
            AddCellInCity(keys, right, z);
    }
    if (bottom != top)
        for (int x = left; x <= right; ++x)
            AddCellInCity(keys, x, bottom);
    return keys;
}

// Unlike the ring, this includes the inside: a zone over (5, 5) and (6, 5) gives x 4 to 7 and z 4
// to 6, twelve cells.
std::vector<uint16> cVQMNetworkLotManager::CellsAroundZone(const VQMRect<int>& zone)
{
    const int left = zone.x1 - 1, top = zone.z1 - 1;
    const int right = std::max(left, zone.x2 + 1), bottom = std::max(top, zone.z2 + 1);
    std::vector<uint16> keys;
    for (int z = top; z <= bottom; ++z)
        for (int x = left; x <= right; ++x)
            AddCellInCity(keys, x, z);
    return keys;
}

bool cVQMNetworkLotManager::CellOfPiece(cIVQMNetworkOccupant* piece, int& x, int& z)
{
    const cIVQMCity* city = WL::spCity;
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    if (!city || !occupant)
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    city->PositionToCell(position[0], position[2], x, z);
    // On a false result x and z may already hold a cell outside the city, so callers must not use
    // them.
    return VQMCellIsInCity(x, z);
}

// Goes by cell and does not ask which lot placed an object. Each half is skipped when its manager
// or simulator is absent.
void cVQMNetworkLotManager::ClearCell(int x, int z)
{
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemoveStreetPropsFromTile(x, z);
    if (cIVQMFloraSimulator* flora = WL::spFloraSim)
        flora->DemolishFloraInCellArea(VQMRect<int>{x, z, x, z}, 0);
}

cIVQMNetworkLot* cVQMNetworkLotManager::GetNetworkLot(int x, int z)
{
    // CellKey keeps only 16 bits, so without this test x = 256 would find the lot of column 0. The
    // pointer returned carries no added reference.
    if (x < 0 || z < 0 || x > 0xFF || z > 0xFF)
        return nullptr;
    const auto found = mNetworkLots.find(CellKey(x, z));
    return found == mNetworkLots.end() ? nullptr : found->second;
}

// The table is walked in place, so the visitor must not create or remove lots: that could
// invalidate the iteration. A false from the visitor ends the walk and becomes the result.
bool cVQMNetworkLotManager::IterateAllNetworkLots(NetworkLotVisitor visit, void* data)
{
    for (const auto& [key, lot] : mNetworkLots)
        if (!visit(uint32(CellKeyX(key)), uint32(CellKeyZ(key)), lot, data))
            return false;
    return true;
}

void cVQMNetworkLotManager::RedevelopLot(uint32 x, uint32 z, cIVQMNetworkLot* lot)
{
    // Without clearing first, the new objects would stand among the old ones. The lot and its
    // configuration stay as they are.
    ClearCell(int(x), int(z));
    CreateLotObjects(lot);
}

void cVQMNetworkLotManager::SetLotConfigurationForNextPiece(cIVQMNetworkLotConfiguration* configuration)
{
    auto* next = static_cast<cVQMNetworkLotConfiguration*>(configuration);
    if (next == mpNextPieceConfiguration)
        return;
    if (next)
        next->AddRef();
    // The member already holds the new value when the old reference is dropped, so code reached
    // from that Release does not see the old pointer.
    cVQMNetworkLotConfiguration* previous = mpNextPieceConfiguration;
    mpNextPieceConfiguration = next;
    if (previous)
        previous->Release();
}

void cVQMNetworkLotManager::ProcessUpdateList()
{
    // Starts from begin() on each pass because an update may erase other cells from the set, and a
    // kept iterator could then be invalid.
    while (!mCellsToUpdate.empty())
    {
        // Copied out, since the element itself may be erased during the update.
        const uint16 key = *mCellsToUpdate.begin();
        UpdateRoadsInCell(CellKeyX(key), CellKeyZ(key));
        // The avenue styling may have taken it already, with its stretch.
        mCellsToUpdate.erase(key);
    }
}

void cVQMNetworkLotManager::UpdateRoadsInCell(int x, int z)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    // Holds the piece through the styling and lot calls below.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece(
        map ? map->FindNetworkOccupant(x, z, kRoadLikeNetworkMask, true) : nullptr);
    if (!piece || piece->HasAnyNetworkFlag(kNetworkLotSkippedPieceFlags))
        return;
    UpdateRoadStyle(x, z, piece);
    // Avenue lots follow their whole stretch, which the avenue styling updates.
    if (piece->HasAnyNetworkFlag(kNetworkLotAvenueBit))
        return;
    cIVQMNetworkLotManager* self = this;
    UpdateLot(piece, x, z, self->GetZoneTypeForNetwork(x, z), self->GetWealthForNetwork(x, z));
}

// The zone and wealth passed in decide whether a standing lot still fits. If it does not, the
// lot's own piece, not the argument, carries the replacement; when nothing fits, the cell ends up
// without a lot.
void cVQMNetworkLotManager::UpdateLot(cIVQMNetworkOccupant* piece, int x, int z, uint32 zone, uint32 wealth)
{
    cVQMNetworkLot* lot = static_cast<cVQMNetworkLot*>(GetNetworkLot(x, z));
    if (!lot)
    {
        if (piece && piece->IsUsable())
            DoNetworkOccupantInserted(piece, zone, wealth);
        return;
    }
    // A pinned lot came from a forced configuration and stays whatever the zone and wealth become.
    if (lot->IsPinned())
        return;
    cVQMNetworkLotConfiguration* configuration = lot->GetConfiguration();
    if (configuration && piece &&
        IsLotCompatible(configuration, x, z, zone, wealth, piece->GetRotation(), piece->GetFlip()))
        return;
    // Removal releases the lot, so the piece needs a reference of its own to last until the
    // insertion.
    cJXAutoRefCount<cIVQMNetworkOccupant> lotPiece(lot->GetNetworkOccupant());
    if (!lotPiece)
        return;
    DoNetworkOccupantRemoved(lotPiece);
    DoNetworkOccupantInserted(lotPiece, zone, wealth);
}

cVQMNetworkLotConfiguration*
cVQMNetworkLotManager::ChooseFittingConfiguration(const std::vector<cVQMNetworkLotConfiguration*>& list,
                                                  cIVQMNetworkOccupant* piece, int x, int z, uint32 zone,
                                                  uint32 wealth)
{
    std::vector<cVQMNetworkLotConfiguration*> fitting;
    for (cVQMNetworkLotConfiguration* configuration : list)
        if (IsLotCompatible(configuration, x, z, zone, wealth, piece->GetRotation(), piece->GetFlip()))
            fitting.push_back(configuration);
    // Returning here also keeps the random range below from being 0.
    if (fitting.empty())
        return nullptr;
    return fitting[Random().RandomUint32Uniform(uint32(fitting.size()))];
}

void cVQMNetworkLotManager::EnterLot(uint16 key, cVQMNetworkLot* lot)
{
    // No reference is added: the table takes over the lot's own, which replacement or removal
    // later releases. When the cell is taken, emplace leaves the old entry in place.
    auto [entry, added] = mNetworkLots.emplace(key, lot);
    if (added)
        return;
    // One lot per cell: a second one for the cell takes the first one's place.
    cVQMNetworkLot* previous = entry->second;
    entry->second = lot;
    previous->Release();
}

void cVQMNetworkLotManager::DoNetworkOccupantInserted(cIVQMNetworkOccupant* piece, uint32 zone, uint32 wealth)
{
    if (!piece)
        return;
    // A forced configuration also serves a piece ID that has no list, so a failed lookup ends the
    // work only when nothing is forced.
    const auto listed = mLotConfigurations.find(piece->PieceId());
    if (listed == mLotConfigurations.end() && !mpNextPieceConfiguration)
        return;
    int x = 0, z = 0;
    if (!CellOfPiece(piece, x, z))
        return;
    // The forced configuration skips IsLotCompatible altogether. The list is read only when
    // nothing is forced, in which case the test above has made sure that it exists.
    cVQMNetworkLotConfiguration* configuration =
        mpNextPieceConfiguration ? mpNextPieceConfiguration
                                 : ChooseFittingConfiguration(listed->second, piece, x, z, zone, wealth);
    if (!configuration)
        return;
    auto* lot = new cVQMNetworkLot(piece, configuration);
    // Entered first, so that GetNetworkLot already finds the lot while its objects are being
    // placed.
    EnterLot(CellKey(x, z), lot);
    CreateLotObjects(lot);
    if (mpNextPieceConfiguration)
    {
        lot->SetPinned(true);
        // Used up only once a lot exists; a piece that falls outside the city returns earlier and
        // leaves the forced configuration waiting.
        SetLotConfigurationForNextPiece(nullptr);
    }
}

void cVQMNetworkLotManager::DoNetworkOccupantRemoved(cIVQMNetworkOccupant* piece)
{
    int x = 0, z = 0;
    if (!CellOfPiece(piece, x, z))
        return;
    // Happens even when the cell has no lot in the table.
    ClearCell(x, z);
    const auto found = mNetworkLots.find(CellKey(x, z));
    if (found == mNetworkLots.end())
        return;
    cVQMNetworkLot* lot = found->second;
    // The pointer was copied because erasing invalidates the iterator, and the entry goes before
    // the Release so the table never holds a lot that may be gone.
    mNetworkLots.erase(found);
    lot->Release();
}

bool cVQMNetworkLotManager::PickObjectId(const cVQMLotConfigurationObject& object, uint32& id)
{
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!configurations)
        return false;
    // One object can stand for several IDs, of which one is drawn at random. With none to draw
    // from, id keeps its value.
    std::vector<uint32> ids;
    configurations->GetObjectIDArray(object, ids);
    if (ids.empty())
        return false;
    id = ids[Random().RandomUint32Uniform(uint32(ids.size()))];
    return true;
}

void cVQMNetworkLotManager::PlaceFlora(cIVQMNetworkLot* lot, uint32 index,
                                       const cVQMLotConfigurationObject& object)
{
    cIVQMFloraSimulator* flora = WL::spFloraSim;
    uint32 type = 0;
    if (!flora || !PickObjectId(object, type))
        return;
    float position[3] = {};
    int rotation = 0;
    GetPositionForLotConfigurationObject(lot, &object, position, rotation);
    // Flora is tagged with the object's index in the array, whereas a prop gets the object's
    // instance.
    if (cIVQMOccupant* plant = flora->AddNewFloraOccupant(type, position, true))
        plant->SetLotTag(index);
}

void cVQMNetworkLotManager::CreateLotObjects(cIVQMNetworkLot* lot)
{
    if (!lot)
        return;
    // The objects below are used by reference through the lot, so it must outlive the whole loop.
    cJXAutoRefCount<cIVQMNetworkLot> keep(lot);
    // The lot holds its configuration, and with it the objects.
    const std::vector<cVQMLotConfigurationObject>& objects = lot->GetLotConfigurationObjectArray();
    cIVQMNetworkLotManager* self = this;
    for (uint32 i = 0; i < objects.size(); ++i)
    {
        const cVQMLotConfigurationObject& object = objects[i];
        uint32 id = 0;
        // Kinds other than flora and prop are passed over, but i still counts them, so the index
        // stays the object's place in the array.
        if (object.mKind == cVQMLotConfigurationObject::kFlora)
            PlaceFlora(lot, i, object);
        else if (object.mKind == cVQMLotConfigurationObject::kProp &&
                 !(object.mFlags & kNetworkLotPropNotPlaced) && PickObjectId(object, id))
            self->CreateProp(lot, i, id);
    }
    // Done after the loop, and also for a lot without objects.
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (map && lot->GetNetworkOccupant())
        map->UpdateIntersection(lot->GetNetworkOccupant());
}

cIVQMOccupant* cVQMNetworkLotManager::CreateProp(cIVQMNetworkLot* lot, uint32 index, uint32 propId)
{
    // The index must be tested before the array is accessed below.
    if (!lot || index >= lot->GetLotConfigurationObjectArray().size())
        return nullptr;
    const cVQMLotConfigurationObject& object = lot->GetLotConfigurationObjectArray()[index];
    float position[3] = {};
    int rotation = 0;
    GetPositionForLotConfigurationObject(lot, &object, position, rotation);
    cIVQMPropManager* props = WL::spPropManager;
    // An ID of 0 places nothing.
    if (propId == 0 || !props)
        return nullptr;
    cIVQMOccupant* prop = props->AddStreetProp(propId, position, rotation);
    if (!prop)
        return nullptr;
    prop->SetLotTag(object.mObjectInstance);
    cIVQMNetworkOccupant* piece = lot->GetNetworkOccupant();
    if (piece && piece->GetFlip())
        prop->SetFlag(kNetworkLotPropFlipped);
    return prop;
}

// Without a piece or an object the outputs are left alone, which is why the callers set them to
// zero first.
void cVQMNetworkLotManager::GetPositionForLotConfigurationObject(cIVQMNetworkLot* lot,
                                                                 const cVQMLotConfigurationObject* object,
                                                                 float position[3], int& rotation)
{
    cIVQMNetworkOccupant* piece = lot ? lot->GetNetworkOccupant() : nullptr;
    if (!piece || !object)
        return;
    uint32 cellX = 0, cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    const float cx = kNetworkLotCellMetres * float(cellX), cz = kNetworkLotCellMetres * float(cellZ);
    const float ox = object->mPosition[0], oy = object->mPosition[1], oz = object->mPosition[2];
    // Both rotations add up modulo four: orientation 3 on a piece with rotation 2 gives 1.
    const int turns = (object->mOrientation + piece->GetRotation()) & 3;
    float x = 0.0f, z = 0.0f;
    // Each case is a quarter turn beyond the one before, about the cell's centre. For cell (2, 3),
    // whose corner is (32, 48), an object at x 4, z 6 lands on (44, 58), (38, 60), (36, 54) and
    // (42, 52) for rotations 0 to 3. Only rotation 2 adds the stored offsets unchanged.
    switch (piece->GetRotation() & 3)
    {
    case 0:
        x = cx + kNetworkLotCellMetres - ox;
        z = cz + kNetworkLotCellMetres - oz;
        break;
    case 1:
        x = cx + oz;
        z = cz + kNetworkLotCellMetres - ox;
        break;
    case 2:
        x = cx + ox;
        z = cz + oz;
        break;
    default:
        x = cx + kNetworkLotCellMetres - oz;
        z = cz + ox;
        break;
    }
    // Taken at the turned but not yet mirrored point, so this must stay ahead of the flip.
    position[1] = piece->GetAltitude(x, z) + oy;
    // The mirror changes x only: in the cell starting at 32, an x of 44 becomes 64 + 16 - 44 = 36.
    if (piece->GetFlip())
    {
        // Mirrored about the cell's middle line; the height stays the one
        // taken before.
        x = 2.0f * cx + kNetworkLotCellMetres - x;
        // Mirroring swaps turns 1 and 3 and leaves 0 and 2; the mask brings the 4 that comes from
        // turn 0 back to 0.
        rotation = (4 - turns) & 3;
    }
    else
        rotation = turns;
    position[0] = x;
    position[2] = z;
}
