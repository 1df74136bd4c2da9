// The power simulator's answers to zones, terrain, ordinances and lots.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMAwaitsRegionalConnections.h"

#include <algorithm>

namespace
{
// Terrain changes of these kinds leave what stands on the cells alone.
constexpr uint64 kTerrainKindsIgnored[] = {4, 5};

} // namespace

// Nothing happens before registration or without a region. Only the region's bounding rectangle is
// used, so cells inside the bounds but outside the region are looked at again too.
void cVQMPowerSimulator::DoZonesChanged(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const auto* region = static_cast<const VQMCellRegion<int>*>(standard->GetVoid2());
    if (!region || !mbRegistered)
        return;
    CellChanged(region->Bounds());
    UpdateZoneTool(region->Bounds(), uint32(standard->GetData3()));
}

void cVQMPowerSimulator::UpdateZoneTool(const VQMRect<int>& rect, uint32 zone)
{
    cIVQMNetworkManager* networks = mpCity ? mpCity->GetNetworkManager() : nullptr;
    cIVQMNetworkTool* tool =
        networks ? networks->GetNetworkTool(cIVQMNetworkManager::kPowerLine, false) : nullptr;
    if (!tool)
        return;
    // The tool is set up for this one update and shut down right after, so each zone change needs
    // its own Init and Shutdown pair.
    tool->Init();
    tool->UpdateOnZoneChange(rect, zone);
    tool->Shutdown();
}

// The message packs the changed vertex range into two numbers, one for x and one for z. This turns
// them into a cell rectangle clamped to the city and passes it on.
void cVQMPowerSimulator::DoTerrainChanged(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint64 kind = standard->GetData4();
    if (!mbRegistered || !mpCity ||
        std::find(std::begin(kTerrainKindsIgnored), std::end(kTerrainKindsIgnored), kind) !=
            std::end(kTerrainKindsIgnored))
        return;
    const auto xs = uint32(standard->GetData1());
    const auto zs = uint32(standard->GetData2());
    // The high 16 bits hold the first vertex and the low 16 bits the last. For example 0x000A0014
    // means vertices 10 to 20, which touch cells 9 to 20. In a city 64 cells wide, vertex 64 is
    // clamped to cell 63.
    const int xMin = int(xs >> 16), xMax = int(xs & 0xFFFF);
    const int zMin = int(zs >> 16), zMax = int(zs & 0xFFFF);
    // The cells on both sides of a changed vertex line.
    const VQMRect<int> cells = {std::max(xMin - 1, 0), std::max(zMin - 1, 0),
                                std::min(xMax, mpCity->CellCountX() - 1),
                                std::min(zMax, mpCity->CellCountZ() - 1)};
    DoTerrainHeightsChanged(cells);
}

// Poles standing on the changed cells are removed first. What CutLinesCrossing finds afterwards
// are lines that still cross the area, such as those between poles outside it.
void cVQMPowerSimulator::DoTerrainHeightsChanged(const VQMRect<int>& cells)
{
    if (!mpOccupantManager)
        return;
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    ilist<cIVQMOccupant*> poles;
    mpOccupantManager->GetOccupantsByStandardCityCells(poles, min, max, cIVQMOccupant::kTypePowerPole, ~0u);
    for (cIVQMOccupant* occupant : poles)
    {
        const auto pole = Face<cIVQMPowerPoleOccupant>(occupant);
        int x = 0, z = 0;
        if (pole)
            pole->GetCell(x, z);
        // The pole's own cell decides, with both ends of the rectangle included. A pole that the
        // search returned but whose cell lies outside stays.
        if (!pole || x < cells.x1 || x > cells.x2 || z < cells.z1 || z > cells.z2)
            continue;
        // The connections are broken while the pole is still in the city; only then is it taken
        // out.
        pole->BreakAllConnectionsAtDestination(true);
        mpOccupantManager->RemoveOccupant(occupant, true, 0);
    }
    // The list is released after the loop, once none of its pointers is needed any more.
    mpOccupantManager->ReleaseOccupantList(poles);
    CutLinesCrossing(min, max);
}

// A line occupant covers one cell, so a long span shows up several times with the same two poles.
// The pole pairs are therefore gathered without repeats and each connection is cut once.
void cVQMPowerSimulator::CutLinesCrossing(const int min[2], const int max[2])
{
    ilist<cIVQMOccupant*> lines;
    mpOccupantManager->GetOccupantsByStandardCityCells(lines, min, max, cIVQMOccupant::kTypePowerLine, ~0u);
    std::vector<std::pair<cJXAutoRefCount<cIVQMPowerPoleOccupant>, cJXAutoRefCount<cIVQMPowerPoleOccupant>>>
        pairs;
    for (cIVQMOccupant* occupant : lines)
    {
        const auto line = Face<cIVQMPowerLineOccupant>(occupant);
        cIVQMPowerPoleOccupant *first = nullptr, *second = nullptr;
        bool primary = false;
        if (line)
            line->GetConnectedPoles(first, second, primary);
        // These references keep both poles alive past the Release calls below and until the
        // connections are cut, after the line list has gone.
        const cJXAutoRefCount<cIVQMPowerPoleOccupant> a(first), b(second);
        // The line handed over a reference to each.
        for (cIVQMPowerPoleOccupant* pole : {first, second})
            if (pole)
                pole->Release();
        const bool listed =
            std::any_of(pairs.begin(), pairs.end(),
                        [&](const auto& pair) { return pair.first == a && pair.second == b; });
        // A line that reports only one pole, or none, has no connection to cut and is passed over.
        if (a && b && !listed)
            pairs.emplace_back(a, b);
    }
    mpOccupantManager->ReleaseOccupantList(lines);
    // Cut once the list is given back: cutting takes the wire cells out of
    // the city.
    for (auto& [a, b] : pairs)
        a->RemoveConnection(b, false);
}

// Only switching the ordinance on has an effect here. Switching it off does not bring any plant
// back.
void cVQMPowerSimulator::DoOrdinanceSwitched(uint32 ordinance, bool on)
{
    if (ordinance == kNuclearFreeOrdinance && on)
        DemolishNuclearPlants();
}

// Goes from the plant list to the lots the plants stand on, because the demolition works on whole
// lots.
void cVQMPowerSimulator::DemolishNuclearPlants()
{
    cIVQMLotManager* lotManager = WL::spLotManager;
    if (!mpDemolition || !lotManager)
        return;
    cIVQMDemolition::tLotList lots;
    for (const PowerPlantNode& node : mPlants)
    {
        uint32 type = 0;
        cKZPropertyHelp::GetPropertyValue(node.plant->AsPropertyHolder(), kPropSourceType, type);
        cIVQMLot* lot = type == kNuclear ? lotManager->GetOccupantLot(node.plant) : nullptr;
        // Two nuclear plants on one lot would give the same lot twice, so it is listed once.
        // Plants without a lot are skipped.
        if (lot &&
            std::none_of(lots.begin(), lots.end(), [lot](const auto& listed) { return listed == lot; }))
            lots.emplace_back(lot);
    }
    // The demolition removes the plants, which changes the plant list: the
    // lots are collected first.
    if (!lots.empty())
        mpDemolition->DemolishLots(true, lots, cIVQMDemolition::kPrivilegeSystem, kNuclearFreeDemolitionCause,
                                   false, nullptr, nullptr, nullptr);
}

// Acts only on a lot that has just become empty, and only ever grants power: an unpowered centre
// cell leaves the lot's flag as it was.
void cVQMPowerSimulator::DoLotStateChanged(cIHBUnknown* object)
{
    const auto changed = Face<cIVQMLot>(object);
    if (!changed || changed->GetState() != cIVQMLot::kEmpty)
        return;
    VQMRect<int> cells;
    changed->GetBoundingRect(cells);
    // The middle cell speaks for the whole lot. Integer division rounds down, so cells 10 to 13
    // give cell 11.
    const int x = (cells.x1 + cells.x2) / 2;
    const int z = (cells.z1 + cells.z2) / 2;
    cIVQMLotManager* lotManager = WL::spLotManager;
    // The message carries a copy of the lot; the city's own lot is powered.
    if (cIVQMLot* lot = IsPowered(x, z) && lotManager ? lotManager->GetLot(x, z, false) : nullptr)
        lot->SetHasPower(true);
}

void cVQMPowerSimulator::DoCityInitialized()
{
    // Poles that never made it into the city are not kept.
    const auto unfiled = std::remove_if(mPoles.begin(), mPoles.end(),
                                        [](cIVQMPowerPoleOccupant* pole)
                                        {
                                            // remove_if asks once about each pole, so the
                                            // reference taken in AddPole is given back exactly
                                            // once for each pole that is dropped.
                                            cIVQMOccupant* occupant = pole->AsOccupant();
                                            if (occupant && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
                                                return false;
                                            pole->Release();
                                            return true;
                                        });
    // The number dropped must be taken before the erase, which makes the iterator unfiled invalid.
    // With 10 poles of which 3 are unfiled, the count falls by 3.
    mnPoleCount -= uint32(mPoles.end() - unfiled);
    mPoles.erase(unfiled, mPoles.end());
    // The upkeep is added up afresh from the poles that remain, replacing the running total that
    // AddPole and RemovePole keep. A new grid pass is asked for only if the two differ.
    int64 upkeep = 0;
    for (cIVQMPowerPoleOccupant* pole : mPoles)
        upkeep = WrapAdd(upkeep, PoleUpkeep(pole));
    if (upkeep != mnPoleUpkeep)
        mbDirty = true;
    mnPoleUpkeep = upkeep;
    // A city founded on a region's tile waits for its regional city to
    // rebuild the neighbour connections; any other starts its grid now.
    if (!VQMAwaitsRegionalConnections())
        mbGridActive = true;
}
