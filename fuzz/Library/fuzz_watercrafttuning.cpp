// Arbitrary bytes read as a watercraft group's sailing record (its forty
// values) and player-drive record (its thirty-seven fields): one boat of the
// group wanders a lake at its own helm, another sails under the player's
// keys. Zero, negative, huge and non-number tuning may make them sail badly,
// never carry them to no place.
#include "VQMAutomata/tests/Watercraft/SquareWater.h"
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"
#include "fuzz/FuzzDriveRecords.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace fuzz_watercrafttuning
{
namespace
{
constexpr uint32 kFuzzBoatGroup = 0x4520;
// Seconds of sailing at a frame every 33 ms.
constexpr int kSteps = 300;
constexpr float kStepMs = 33.0f;
constexpr uint32 kHeldKeys[] = {cVQMWatercraft::kCommandForward, cVQMWatercraft::kCommandTurnPositive};

// Open water over the whole city and nothing outside it.
class cFuzzLake : public cSquareWater
{
public:
    using cSquareWater::IsNavigable;
    bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const override
    {
        // A boat is asked about where it is: always some place.
        FuzzRequire(std::isfinite(position.x) && std::isfinite(position.z));
        return IsNavigable(CellOf(position.x), CellOf(position.z), radius, lot);
    }
    bool HasDraftClearance(int x, int z) const override { return IsWater(x, z); }
    bool IsWater(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < cBoatWorld::kCells && z < cBoatWorld::kCells;
    }

protected:
    void CheckAsked(int, int) const override {}

private:
    // Cells past the city's edges are all alike.
    static int CellOf(float metres)
    {
        return int(std::clamp(std::floor(metres / 16.0f), -1.0f, float(cBoatWorld::kCells)));
    }
};

bool IsPlaced(cTestBoat& boat)
{
    const cQ3DVector3 at = boat.AutomatonPosition();
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
}

bool IsGoing(cTestBoat& boat)
{
    return boat.GetMarkedForRemove() || boat.FindState(cVQMWatercraft::kStateRemoveFading) ||
           boat.FindState(cVQMWatercraft::kStateRemoveNow);
}

void Wander(cTestBoat& boat)
{
    FuzzRequire(IsPlaced(boat));
    for (int step = 0; step < kSteps && !IsGoing(boat); ++step)
    {
        if (!boat.DoAnimationTick(uint32(step), kStepMs))
            break;
        FuzzRequire(IsPlaced(boat));
    }
}

void Drive(cTestBoat& boat)
{
    boat.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    for (uint32 key : kHeldKeys)
        boat.Command(key, true);
    for (int step = 0; step < kSteps && !IsGoing(boat); ++step)
    {
        boat.DoPlayerDriveTick(kStepMs);
        FuzzRequire(IsPlaced(boat));
    }
}

void Sail(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cFuzzLake lake;
    cBoatWorld world;
    auto& group = world.mGroups[kFuzzBoatGroup];
    group = std::make_unique<cVQMOccupantGroupTemplate>(kFuzzBoatGroup);
    group->AdoptDriveParams(
        nFuzzDriveRecords::DriveRecord(bytes, tAutomataDriveParams::kWatercraftSlotCount));
    group->AdoptPlayerDriveParams(nFuzzDriveRecords::PlayerDriveRecord(bytes));
    world.mScripts.mGroups[kFuzzBoatGroup] = group.get();
    WL::spSurfaceWater = &lake;

    Wander(world.MakeBoat(kFuzzBoatGroup, cBoatWorld::CellCentre(32, 32)));
    Drive(world.MakeBoat(kFuzzBoatGroup, cBoatWorld::CellCentre(20, 40)));
    WL::spSurfaceWater = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    Sail(data, size);
    return 0;
}
} // namespace fuzz_watercrafttuning

QM_FUZZ_ENTRY(watercrafttuning)
