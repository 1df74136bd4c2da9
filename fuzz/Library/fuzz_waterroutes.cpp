// Arbitrary bytes as compact water routes on a 64-cell lake city: the first
// half is a ferry's route from its terminal, the second the route out to a
// neighbour, read by the manager into the ferry's far station and by a
// neighbour boat into its own plan. Both boats plan and steer a few steps and
// the manager settles their crossing. No cell off the map may reach the water
// or a plan.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/tests/Watercraft/SquareWater.h"
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_waterroutes
{
namespace
{
constexpr int kCells = cBoatWorld::kCells;
constexpr int kSteps = 12;
constexpr float kStepMs = 100.0f;

bool InCity(int x, int z)
{
    return x >= 0 && z >= 0 && x < kCells && z < kCells;
}

// Open water with a dam across the middle, open at its southern end, so
// that some routes run aground and some wander round. Nothing may ask about
// a cell outside the city.
class cDammedLake : public cSquareWater
{
public:
    using cSquareWater::IsNavigable;
    bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const override
    {
        int x = 0, z = 0;
        WL::City()->PositionToCell(position.x, position.z, x, z);
        return InCity(x, z) && IsNavigable(x, z, radius, lot);
    }
    bool HasDraftClearance(int x, int z) const override
    {
        CheckAsked(x, z);
        return IsWater(x, z);
    }
    bool IsWater(int x, int z) const override { return InCity(x, z) && !(x == kCells / 2 && z < kCells - 8); }

protected:
    void CheckAsked(int x, int z) const override { FuzzRequire(InCity(x, z)); }
};

// The ferry route's stations, made as the manager makes them.
class cRouteManager : public cVQMWatercraftManager
{
public:
    using cVQMWatercraftManager::CreateFerryStruct;
    using cVQMWatercraftManager::ResolveCrossingPaths;
};

// The terminal's prop on the western shore, facing east.
class cTerminalProp : public cFakePropOccupant
{
public:
    cTerminalProp() { SetOrientation(3); }
    void GetPosition(float position[3]) override
    {
        const cQ3DVector3 at = cBoatWorld::CellCentre(4, 8);
        position[0] = at.x, position[1] = at.y, position[2] = at.z;
    }
};

void RequirePlanInCity(const cVQMWatercraft& boat)
{
    for (const cVQMWatercraft::TravelPoint& point : boat.GetLookahead())
        FuzzRequire(InCity(point.x, point.z));
}

// The boats plan, steer and move as their ticks drive them, without the
// tick's timers and effects.
void Steer(cVQMWatercraft& ferry, cVQMWatercraft& traveller, cRouteManager& manager)
{
    for (int step = 0; step < kSteps; ++step)
    {
        for (cVQMWatercraft* boat : {&ferry, &traveller})
        {
            boat->Engine_AIBoatMotion(kStepMs);
            RequirePlanInCity(*boat);
            if (boat->Engine_MovementPossible())
            {
                boat->Movement_PositionNew(kStepMs);
                boat->Engine_DetectCollision();
            }
        }
        manager.ResolveCrossingPaths();
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const size_t half = size / 2;
    // The water and the terminal's lot outlast the world, whose boats hold
    // the lot until they shut down.
    cDammedLake lake;
    cUncounted<cNullVQMLot> terminalLot;
    cBoatWorld world;
    WL::spSurfaceWater = &lake;
    auto* manager = new cRouteManager;
    manager->AddRef();
    world.mpManager = manager;
    manager->Init();
    WL::spWatercraftManager = manager;

    cVQMWatercraftManager::FerryTerminalInformation terminal;
    terminal.mTerminalProp = new cTerminalProp;
    cVQMWatercraftManager::FerryRouteInformation route;
    route.mRouteInfo.mpLotA = &terminalLot;
    route.mRouteInfo.mbToNeighbor = true;
    route.mRouteInfo.mRouteAToB.assign(data, data + half);
    route.mRouteInfo.mRouteBToA.assign(data + half, data + size);
    cVQMWatercraft::FerryStationInformation first, second;
    manager->CreateFerryStruct(terminal, route, first, second);

    cTestBoat& ferry = world.MakeBoat(cVQMWatercraftManager::kGroupFerry, first.position);
    ferry.Ferry_SetStationInformation(first, second, true);
    cTestBoat& traveller =
        world.MakeBoat(cVQMWatercraftManager::kGroupNeighborBoatA, cBoatWorld::CellCentre(8, 40));
    traveller.SetNbrRouteData(route.mRouteInfo.mRouteBToA, terminal.mTerminalProp);
    Steer(ferry, traveller, *manager);
    // The far station's route, when the manager found open water on it.
    if (second.valid)
    {
        ferry.Ferry_InitializeCurrentRoute(second);
        Steer(ferry, traveller, *manager);
    }
    WL::spSurfaceWater = nullptr;
    return 0;
}
} // namespace fuzz_waterroutes

QM_FUZZ_ENTRY(waterroutes)
