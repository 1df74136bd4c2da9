// Arbitrary bytes as the land value simulator's record through the game save
// stream, saved and loaded again (see FuzzSavedRecord.h), after one whole
// computation over a 64 × 64 city; and as its tuning (a tract size, byte
// arrays of any length, curves of any points, developer types and weights
// of any value) for one computation over that city. Every land value stays
// within the city's maps and a computation always finishes.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/LandValue/LandValueFakes.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <vector>

namespace fuzz_landvalue
{
namespace
{
using Sim = cVQMLandValueSimulator;
constexpr int32 kCityCells = 64;
constexpr int kMostCalls = 100000;
constexpr uint32 kNoTimeLimit = 1000000;

// Ground with a river and hills, and a few zoned blocks.
class cFuzzZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return ZoneType(((x >> 3) + (z >> 2)) % 4 == 0 ? 1 : 0); }
};

// The city, its ground and the developers, while an input is handled.
struct tFuzzWorld
{
    tFuzzWorld()
    {
        terrain.mIsWater = [](int x, int z) { return x >= 20 && x <= 23 && z > 4; };
        terrain.mAltitude = [](float x, float z) { return 30.0f + x * 3.0f + z; };
        // Desirability finer than, as fine as and coarser than the maps.
        for (auto [type, tractSize] : {std::pair{1u, 1}, std::pair{4u, 4}, std::pair{9u, 2}})
        {
            auto& developer = growth.mDevelopers[type] = std::make_unique<cDesirableDeveloper>(tractSize);
            cIVQMSimGrid<int16>* map = developer->GetDesirabilityMap();
            for (int x = 0; x < map->GetTractCountX(); ++x)
                for (int z = 0; z < map->GetTractCountZ(); ++z)
                    map->SetTractValue(x, z, int16((x * 977 + z * 131 + int(type) * 7) % 65536 - 32768));
        }
        resources.AddRef();
        resources.mObjects[{Sim::kTuningType, Sim::kTuningGroup, Sim::kTuningInstance}] = &tuning;
        WL::spRM = &resources;
        WL::spTerrainMap = &terrain;
        WL::spZoneManager = &zones;
        WL::spBuildingDevelopmentSim = &growth;
    }
    ~tFuzzWorld()
    {
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spRM = nullptr;
    }
    tFuzzWorld(const tFuzzWorld&) = delete;
    tFuzzWorld& operator=(const tFuzzWorld&) = delete;

    cSizedCity city{kCityCells, kCityCells};
    cPaintedTerrain terrain;
    cFuzzZones zones;
    cDevelopersByType growth;
    cRecordingResourceManager resources;
    cFakeExemplar tuning; // empty: the defaults
};

// Runs a computation to its end and reads every cell's value and type.
void ComputeWhole(Sim& simulator)
{
    simulator.DoIdle(kNoTimeLimit);
    for (int call = 0; call < kMostCalls && simulator.GetPhase() != Sim::kPhaseDone; ++call)
        simulator.DoIdle(kNoTimeLimit);
    FuzzRequire(simulator.GetPhase() == Sim::kPhaseDone);
    for (int x = -1; x <= kCityCells; ++x)
        for (int z = -1; z <= kCityCells; ++z)
        {
            const int32 type = simulator.GetLandValueType(x, z);
            FuzzRequire(type >= 0 && type <= 3);
            volatile uint8 value = simulator.GetLandValue(x, z);
            (void)value;
        }
}

// A loaded simulator started over the city computes within it; stopped, it
// saves what it loaded and computed without its grids.
void RunLoaded(const Sim& loaded)
{
    auto& simulator = const_cast<Sim&>(loaded);
    FuzzRequire(simulator.Init());
    simulator.DoMessage(cJXAutoRefCount<cJXMessage2Standard>(
        []
        {
            auto* month = new cJXMessage2Standard;
            month->SetType(Sim::kMessageMonthly);
            return month;
        }()));
    ComputeWhole(simulator);
    FuzzRequire(simulator.Shutdown());
}

const nFuzzSavedRecord::Loader kLandValueRecords[] = {
    {"land value simulator", &nFuzzSavedRecord::LoadSaveLoad<Sim, &RunLoaded>},
};

template <class T> std::vector<T> NextArray(cFuzzByteReader& bytes)
{
    std::vector<T> values(bytes.Next<uint8_t>() % 9);
    for (T& value : values)
        value = bytes.Next<T>();
    return values;
}

// Tuning from the bytes; a property whose first byte is odd is left out.
void TuneFromBytes(cIKZPropertyHolder* tuning, cFuzzByteReader& bytes)
{
    if (bytes.Next<uint8_t>() % 2)
        cKZPropertyHelp::SetPropertyValue(tuning, Sim::kPropTractSize, bytes.Next<uint8_t>());
    for (uint32 property : {Sim::kPropLandBaseValue, Sim::kPropThresholds, Sim::kPropWaterBonus})
        if (bytes.Next<uint8_t>() % 2)
            cKZPropertyHelp::SetPropertyValue(tuning, property, NextArray<uint8>(bytes));
    for (uint32 property : {Sim::kPropAltitudeCurve, Sim::kPropDeveloperWeights, Sim::kPropDesirabilityCurve})
        if (bytes.Next<uint8_t>() % 2)
            cKZPropertyHelp::SetPropertyValue(tuning, property, NextArray<float>(bytes));
    if (bytes.Next<uint8_t>() % 2)
    {
        std::vector<uint32> types = NextArray<uint32>(bytes);
        for (uint32& type : types)
            type %= 12;
        cKZPropertyHelp::SetPropertyValue(tuning, Sim::kPropDeveloperTypes, types);
    }
}

void ComputeWithTuning(tFuzzWorld& world, const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    TuneFromBytes(world.tuning.AsIKZPropertyHolder(), bytes);
    cJXAutoRefCount<Sim> simulator(new Sim());
    FuzzRequire(simulator->Init());
    const int32 tractSize = simulator->GetTuning().mnTractSize;
    FuzzRequire(tractSize >= 1 && tractSize <= kCityCells && (tractSize & (tractSize - 1)) == 0);
    ComputeWhole(*simulator);
    FuzzRequire(simulator->Shutdown());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterSimGrids();
    tFuzzWorld world;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLandValueRecords);
    ComputeWithTuning(world, data, size);
    return 0;
}
} // namespace fuzz_landvalue

QM_FUZZ_ENTRY(landvalue)
