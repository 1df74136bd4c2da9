// A landfill zone's tiles, which show the filled heaps on their corners, the
// ground texture of its empty cells and the zone's answer to terrain changes.
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kEmptyCellTexture = 0x1005;
constexpr int kLandfillTextureUsage = 1;
constexpr uint8 kEmptyCellCombineMode = 1;
constexpr uint32 kTileOccupantFlag = 4;
constexpr uint32 kMovedOccupantFlag = 1;
constexpr int kTileRemovalFlags = 2;
constexpr uint32 kRemoveExtra = 3;

// Corner masks: 1 toward (-x, -z), 2 (-x, +z), 4 (+x, +z), 8 (+x, -z).
cVQMLandfillZone::TileRule sTileRules[16] = {
    {0x02F10000, 0}, {0x034E0000, 3}, {0x034E0000, 2}, {0x02F90000, 3}, {0x034E0000, 1}, {0x034F0000, 0},
    {0x02F90000, 2}, {0x02FB0000, 3}, {0x034E0000, 0}, {0x02F90000, 0}, {0x034F0000, 2}, {0x02FB0000, 0},
    {0x02F90000, 1}, {0x02FB0000, 1}, {0x02FB0000, 2}, {0x02FA0000, 0}};

cJXRandom sTileRandom(cJXRandom::kSeedFromClock);
const cVQMDailyReseed
    sTileDailyReseed([](uint32 day)
                     { sTileRandom.Seed(cVQMDailyReseed::SeedFor(day, cVQMLandfillDeveloper::kCLSID)); });

// Every occupant of the type on the city cell, each with a reference.
class cCellOccupants
{
public:
    cCellOccupants(int x, int z, uint32 type) : mpManager(WL::spOccupantManager)
    {
        const int cell[2] = {x, z};
        if (mpManager)
            mpManager->GetOccupantsByStandardCityCells(mList, cell, cell, type, 0xFFFFFFFF);
    }
    ~cCellOccupants()
    {
        if (mpManager)
            mpManager->ReleaseOccupantList(mList);
    }
    const ilist<cIVQMOccupant*>& List() const { return mList; }

private:
    cIVQMOccupantManager* mpManager;
    ilist<cIVQMOccupant*> mList;
};

void RemoveFromCity(cIVQMOccupant* occupant)
{
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->RemoveOccupant(occupant, true, kRemoveExtra);
}
} // namespace

cVQMLandfillZone::TileRule cVQMLandfillZone::TileRuleForMask(uint32 mask)
{
    TileRule& rule = sTileRules[mask & 15];
    if (rule.tile == kFullTile)
        rule.orientation = int(2 * (sTileRandom.RandomUint32Uniform() % 4));
    return rule;
}

cVQMLandfillZone::TileRule cVQMLandfillZone::GetTileRule(int x, int z) const
{
    const int32 hx = x - GetRect().x1;
    const int32 hz = z - GetRect().z1;
    const uint32 mask = (HasFilledHeap(hx - 1, hz - 1) ? 1 : 0) | (HasFilledHeap(hx - 1, hz) ? 2 : 0) |
                        (HasFilledHeap(hx, hz) ? 4 : 0) | (HasFilledHeap(hx, hz - 1) ? 8 : 0);
    return TileRuleForMask(mask);
}

cJXAutoRefCount<cIVQMOccupant> cVQMLandfillZone::CellOccupant(int x, int z, uint32 type)
{
    cJXAutoRefCount<cIVQMOccupant> result;
    cIVQMOccupant* found = nullptr;
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        if (occupants->GetFirstOccupantByStandardCityCell(found, x, z, type) && found)
        {
            result = found;
            found->Release();
        }
    return result;
}

void cVQMLandfillZone::UpdateSurroundingTiles(const cGarbageHeap& heap)
{
    const VQMRect<int>& rect = GetRect();
    const int x = rect.x1 + heap.x;
    const int z = rect.z1 + heap.z;
    for (const auto& [cx, cz] : {std::pair{x, z}, {x + 1, z}, {x, z + 1}, {x + 1, z + 1}})
    {
        const TileRule rule = GetTileRule(cx, cz);
        RemoveLandfillTile(cx, cz);
        CreateLandfillOccupant(cx, cz, rule);
    }
}

void cVQMLandfillZone::RemoveLandfillTile(int x, int z)
{
    if (const cJXAutoRefCount<cIVQMOccupant> tile = CellOccupant(x, z, cIVQMOccupant::kTypeLandfill))
        RemoveFromCity(tile);
    if (cIVQMPollutionSimulator* pollution = WL::spPollutionSim)
        pollution->SetIsActiveLandfill(uint32(x), uint32(z), false);
}

void cVQMLandfillZone::CreateLandfillOccupant(int x, int z, const TileRule& rule)
{
    RemoveIncompatibleOccupants(x, z);
    if (rule.tile == kEmptyTile)
    {
        if (!CellOccupant(x, z, cIVQMOccupant::kTypeLotBaseTexture))
            SetEmptyCellTexture(x, z);
        return;
    }
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({VQMLandfillTuning::kTuningType, kTileGroup, rule.tile});
    if (!exemplar)
        return;
    cJXAutoRefCount<cVQMLandfillOccupant> tile;
    tile = new cVQMLandfillOccupant(rule.tile, rule.orientation);
    tile->SetDefaultExemplar(exemplar);
    cIVQMOccupant* occupant = tile->AsOccupant();
    occupant->SetFlag(kTileOccupantFlag);
    occupant->SetRemovalFlags(kTileRemovalFlags);
    if (cIVQMPollutionSimulator* pollution = WL::spPollutionSim)
        pollution->SetIsActiveLandfill(uint32(x), uint32(z), true);
    float position[3] = {};
    CellCentre(x, z, position[0], position[2]);
    if (cITRNTerrain* terrain = WL::spTerrain)
        position[1] = terrain->GetAltitude(position[0], position[2]);
    occupant->SetPosition(position);
    tile->Init();
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->InsertOccupant(occupant, 0);
}

void cVQMLandfillZone::SetEmptyCellTexture(int x, int z)
{
    cJXAutoRefCount<cIVQMLotBaseTextureOccupant> texture;
    texture = new cVQMLotBaseTextureOccupant();
    texture->AsOccupant()->Init();
    texture->SetUsage(kLandfillTextureUsage);
    cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification entry;
    entry.texture = kEmptyCellTexture;
    entry.x = uint8(x);
    entry.z = uint8(z);
    entry.red = entry.green = entry.blue = 0xFF;
    cIVQMZoneManager* zones = WL::spZoneManager;
    entry.alpha = zones ? zones->GetZoneDisplayAlpha() : 0xFF;
    entry.combineMode = kEmptyCellCombineMode;
    texture->SetTextureSpecification(&entry, 1, nullptr);
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return;
    cIVQMOccupant* occupant = texture->AsOccupant();
    if (!occupant->IsFlagSet(kMovedOccupantFlag))
        occupants->InsertOccupant(occupant, 0);
    else if (occupants->MoveOccupant(occupant, false))
        occupant->PostOccupantMessage(kMsgOccupantChanged, 0);
}

void cVQMLandfillZone::RemoveIncompatibleOccupants(int x, int z)
{
    const cCellOccupants flora(x, z, cIVQMOccupant::kTypeFlora);
    for (cIVQMOccupant* occupant : flora.List())
        RemoveFromCity(occupant);
}

void cVQMLandfillZone::RemoveBaseTexture(int x, int z)
{
    const cCellOccupants textures(x, z, cIVQMOccupant::kTypeLotBaseTexture);
    for (cIVQMOccupant* occupant : textures.List())
    {
        cIVQMLotBaseTextureOccupant* texture = nullptr;
        if (!occupant->QueryInterface(cIVQMLotBaseTextureOccupant::kIID, reinterpret_cast<void**>(&texture)))
            continue;
        const bool ours = texture->GetUsage() == kLandfillTextureUsage;
        texture->Release();
        if (ours)
            RemoveFromCity(occupant);
    }
}

void cVQMLandfillZone::LevelRect(const VQMRect<int>& rect, float altitude)
{
    mBaseAltitude = altitude;
    if (cIVQMLotDeveloper* lots = WL::spLotDeveloper)
        lots->AttemptAreaLevelling(rect, 0.0f, true, true, std::numeric_limits<float>::max(), nullptr);
}

void cVQMLandfillZone::HandleTerrainChange(const VQMRect<int>& rect)
{
    VQMRect<int> cells;
    if (!cells.IntersectRect(rect, GetRect()))
        return;
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            if (IsMember(x, z))
                HandleCellTerrainChange(x, z);
}

void cVQMLandfillZone::HandleCellTerrainChange(int x, int z)
{
    const cJXAutoRefCount<cIVQMOccupant> occupant = CellOccupant(x, z, cIVQMOccupant::kTypeLandfill);
    if (!occupant)
        return DezoneCell(x, z, true, true);
    cITRNTerrain* terrain = WL::spTerrain;
    if (!terrain)
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    const float ground = terrain->GetAltitudeAtNearestGrid(position[0], position[2]);
    if (!(std::fabs(ground - position[1]) >= kTileMoveThreshold))
        return;
    cIVQMLandfillOccupant* tile = nullptr;
    bool empty = true;
    if (occupant->QueryInterface(cIVQMLandfillOccupant::kIID, reinterpret_cast<void**>(&tile)))
    {
        empty = tile->IsEmptyLandfillTile();
        tile->Release();
    }
    if (empty)
        return DezoneCell(x, z, true, true);
    if (!VQMLandfillTuning::sCurrent.moveWithTerrain)
        return;
    position[1] = std::max(ground, terrain->GetSeaLevel());
    occupant->SetPosition(position);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->MoveOccupant(occupant, false);
    occupant->PostOccupantMessage(kMsgOccupantChanged, 0);
}
