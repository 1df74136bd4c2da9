/*
 * Keeps at most one running pothole effect per city cell and switches it on or off as the cell's
 * damage state is reported. DoRoadDamageChange is the entry point: it has CreatePotholeEffect
 * build the prop and PlacePothole choose its spot and effect name, then inserts the prop into the
 * occupant manager and starts it. mPotholeEffects, keyed by cell, ties the calls together: it
 * shows whether a cell already has an effect and holds the reference that the repair call later
 * releases.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/VQMCityCells.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"

#include <array>

// Potholes: an effect prop on each cell whose road the traffic has damaged.

namespace
{
// Applied to each axis separately, so a bend moves the effect 4 m in x and 4 m in z, about 5.7 m
// in all.
constexpr float kPotholeOffsetMetres = 4.0f;

// (dx, dz) by a piece's active-edge mask: a dead end or a two-edge bend
// moves the pothole toward its open side, onto the carriageway.
constexpr std::array<std::array<int, 2>, 16> sOffsetByActiveEdges = {{{0, 0},
                                                                      {-1, 0},
                                                                      {0, -1},
                                                                      {-1, -1},
                                                                      {1, 0},
                                                                      {0, 0},
                                                                      {1, -1},
                                                                      {0, 0},
                                                                      {0, 1},
                                                                      {-1, 1},
                                                                      {0, 0},
                                                                      {0, 0},
                                                                      {1, 1},
                                                                      {0, 0},
                                                                      {0, 0},
                                                                      {0, 0}}};

constexpr uint32 kRailAloneTypeBits = kFlagForNetworkType[cIVQMNetworkManager::kRail];

// A new effect prop with its creation reference, or null.
cIVQMPropOccupantVisualEffect* CreatePotholeEffect()
{
    cIVQMPropOccupantVisualEffect* effect = nullptr;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(cIVQMPropOccupantVisualEffect::kClassID,
                                  cIVQMPropOccupantVisualEffect::kIID, reinterpret_cast<void**>(&effect)))
        return nullptr;
    // The caller uses AsOccupant() without a null check, so an object that offers no occupant is
    // released here and reported as null.
    if (effect && !effect->AsOccupant())
    {
        effect->Release();
        return nullptr;
    }
    return effect;
}

// The defaults stand for whatever PlacePothole cannot look up. effectName points at string
// literals, so nothing has to free it.
struct tPotholePlacement
{
    float position[3] = {};
    const char* effectName = "pothole";
};

// At the cell's centre on the ground, or on the cell's road piece, shifted
// toward an open dead end or bend.
tPotholePlacement PlacePothole(int x, int z)
{
    tPotholePlacement placement;
    float* p = placement.position;
    if (const cIVQMCity* city = WL::City())
        city->CellCenterToPosition(x, z, p[0], p[2]);
    // The altitude lookup takes the x and z just written, so it has to follow the cell-centre
    // step.
    if (cITRNTerrain* terrain = WL::Terrain())
        p[1] = terrain->GetAltitude(p[0], p[2]);

    const cJXAutoRefCount<cIVQMOccupantFilter> roads(
        new cVQMNetworkORFilter(cVQMNetworkLotManager::kRoadLikeNetworkMask));
    const cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMFirstNetworkPieceInCell(x, z, roads);
    // Without a matching network piece the effect stays at the cell centre, at terrain height.
    if (!piece)
        return placement;
    // The piece's own height replaces the terrain's, as the two can differ where the road does not
    // lie on the ground.
    p[1] = piece->GetAltitude(p[0], p[2]);
    // The low four bits are the edge mask, which keeps the index within the 16 entries. Mask 3
    // (edges 0 and 1) gives (-1, -1), so x and z each drop by 4 m; mask 5, a straight piece, gives
    // no shift.
    const std::array<int, 2>& offset = sOffsetByActiveEdges[piece->GetActiveEdges() & 0xF];
    p[0] += kPotholeOffsetMetres * float(offset[0]);
    p[2] += kPotholeOffsetMetres * float(offset[1]);
    // Other flag bits are masked off before comparing, so only a piece whose sole network type is
    // rail matches; one that also carries a road keeps "pothole".
    if ((piece->GetNetworkFlag() & kNetworkMaskAllTypes) == kRailAloneTypeBits)
        placement.effectName = "pothole_rail";
    return placement;
}
} // namespace

void cVQMNetworkLotManager::DoRoadDamageChange(int x, int z, bool damaged)
{
    // A key holds cells 0 to 255 only; another cell would alias one of them.
    if (!VQMCellIsInCity(x, z))
        return;
    const uint16 key = CellKey(x, z);
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (!damaged)
    {
        // A repair reported for a cell with no effect does nothing.
        auto found = mPotholeEffects.find(key);
        if (found == mPotholeEffects.end())
            return;
        // The pointer is copied out first because erasing invalidates the iterator. The reference
        // it carries keeps the effect alive through the stop and the removal, so Release comes
        // last.
        cIVQMPropOccupantVisualEffect* effect = found->second;
        mPotholeEffects.erase(found);
        effect->StopEffect(true);
        if (occupants && effect->AsOccupant())
            occupants->RemoveOccupant(effect->AsOccupant(), true, 0);
        effect->Release();
        return;
    }

    // Repeated damage reports keep the existing effect. A second one would overwrite the table's
    // pointer, and the first could then be neither stopped nor released.
    if (mPotholeEffects.count(key))
        return;
    cIVQMPropOccupantVisualEffect* effect = CreatePotholeEffect();
    // Nothing has been stored yet, so a later damage report for this cell tries again.
    if (!effect)
        return;
    cIVQMOccupant* occupant = effect->AsOccupant();
    const tPotholePlacement placement = PlacePothole(x, z);
    // Type and position are set before the prop is inserted and started, so it does not appear
    // with an unset effect or place.
    effect->SetEffectType(placement.effectName);
    occupant->SetPosition(placement.position);
    if (occupants)
        occupants->InsertOccupant(occupant, 0);
    effect->StartEffect(true);
    // The table keeps the creation reference.
    mPotholeEffects[key] = effect;
}
