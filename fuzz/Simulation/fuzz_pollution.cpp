// Arbitrary bytes as the pollution simulator's record through the game save
// stream, saved and loaded again (see FuzzSavedRecord.h), then run for a
// pass over a 64 × 64 city; and as a building's pollution properties (arrays
// of any length, radii of any value) and disposal properties (any capacity,
// use, age and curve, each present or not) placed into that city, run for a
// day and a month of garbage, and removed again, which must leave the
// disposal lists empty and give back the sources it took whenever no sum
// reached the grid's limits.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz_pollution
{
namespace
{
constexpr int32 kCityCells = 64;
// Values this small cannot reach the grid's limits from a clean city.
constexpr int32 kUnclampedValue = 1000;

// The simulator with the game's grids over the open city.
class cFuzzedPollution : public cVQMPollutionSimulator
{
public:
    void MakeGrids()
    {
        for (size_t index = 0; index < kGridCount; ++index)
        {
            auto* grid = new cVQMSimGrid<int16>();
            grid->AddRef();
            grid->Init();
            grid->SetTractSize(kGridTractSizes[index]);
            mpGrids[index] = grid;
        }
    }
    std::vector<int16> Sources() const
    {
        std::vector<int16> values;
        for (GridIndex index : {kAirSource, kWaterSource, kGarbageSource, kRadiationGrid})
        {
            const cIVQMSimGrid<int16>* grid = Grid(index);
            for (int32 x = 0; x < grid->GetTractCountX(); ++x)
                for (int32 z = 0; z < grid->GetTractCountZ(); ++z)
                    values.push_back(grid->GetTractValue(x, z));
        }
        return values;
    }
};

// A loaded simulator started over the city runs a whole pass within it.
void RunLoaded(const cVQMPollutionSimulator& loaded)
{
    cSizedCity city(kCityCells, kCityCells);
    auto& simulator = const_cast<cVQMPollutionSimulator&>(loaded);
    FuzzRequire(simulator.GetGarbageSupply() >= 0);
    for (int day = 0; day < 16; ++day)
        simulator.DoDailySimulation();
    simulator.DoMonthlySimulation();
}

const nFuzzSavedRecord::Loader kPollutionRecords[] = {
    {"pollution simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMPollutionSimulator, &RunLoaded>},
};

// A building's pollution arrays, each of up to six values, and its box in
// cells around the city.
class cFuzzedBuilding : public cUncounted<cFakeOccupant>
{
public:
    explicit cFuzzedBuilding(cFuzzByteReader& bytes)
    {
        const int x = int(bytes.Next<uint8_t>() % 96) - 16, z = int(bytes.Next<uint8_t>() % 96) - 16;
        const int width = bytes.Next<uint8_t>() % 8, depth = bytes.Next<uint8_t>() % 8;
        mMin[0] = float(x) * 16.0f + 1.0f;
        mMin[2] = float(z) * 16.0f + 1.0f;
        mMax[0] = float(x + width) * 16.0f + 15.0f;
        mMax[2] = float(z + depth) * 16.0f + 15.0f;
        bool small = true;
        for (uint32 id : {kPropPollutionAtCentre, kPropPollutionAtEdge})
        {
            std::vector<uint32> values(bytes.Next<uint8_t>() % 7);
            for (uint32& value : values)
            {
                value = bytes.Next<uint32>();
                small &= std::abs(int64(int32(value))) <= kUnclampedValue;
            }
            cKZPropertyHelp::SetPropertyValue(&mProperties, id, values);
        }
        std::vector<float> radii(bytes.Next<uint8_t>() % 7);
        for (float& radius : radii)
            radius = bytes.Next<float>();
        cKZPropertyHelp::SetPropertyValue(&mProperties, kPropPollutionRadii, radii);
        mbSmall = small;
        ReadFacility(bytes);
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    bool IsSmall() const { return mbSmall; }
    int32 Supply() const { return mnSupply; }

    static constexpr uint32 kPropPollutionAtCentre = cVQMPollutionSimulator::kPropPollutionAtCentre;
    static constexpr uint32 kPropPollutionAtEdge = cVQMPollutionSimulator::kPropPollutionAtEdge;
    static constexpr uint32 kPropPollutionRadii = cVQMPollutionSimulator::kPropPollutionRadii;

private:
    // Each disposal property present when its bit of the leading word is set.
    void ReadFacility(cFuzzByteReader& bytes)
    {
        using Sim = cVQMPollutionSimulator;
        const auto present = bytes.Next<uint32_t>();
        uint32_t bit = 1;
        const auto take = [&](auto read)
        {
            const bool here = (present & bit) != 0;
            bit <<= 1;
            if (here)
                read();
        };
        for (uint32 id : {Sim::kPropWaterTreatmentCapacity, Sim::kPropIncineratorCapacity,
                          Sim::kPropWasteToEnergyCapacity, Sim::kPropRecyclingCapacity, Sim::kPropFullPower,
                          Sim::kPropPowerOutput, Sim::kPropWaterTreatmentUsedLastMonth})
            take([&] { cKZPropertyHelp::SetPropertyValue(&mProperties, id, bytes.Next<uint32>()); });
        for (uint32 id :
             {Sim::kPropWaterTreatmentUsed, Sim::kPropIncineratorUsed, Sim::kPropWasteToEnergyUsed})
            take([&] { cKZPropertyHelp::SetPropertyValue(&mProperties, id, bytes.Next<int32>()); });
        for (uint32 id : {Sim::kPropAge, Sim::kPropAgeingRate, Sim::kPropWarningAge, Sim::kPropFailureAge,
                          Sim::kPropPopulationServed})
            take([&] { cKZPropertyHelp::SetPropertyValue(&mProperties, id, bytes.Next<float>()); });
        for (uint32 id : {Sim::kPropConditionCurve, Sim::kPropMaintenanceCurve})
            take(
                [&]
                {
                    std::vector<float> points(bytes.Next<uint8_t>() % 9);
                    for (float& value : points)
                        value = bytes.Next<float>();
                    cKZPropertyHelp::SetPropertyValue(&mProperties, id, points);
                });
        take(
            [&] {
                cKZPropertyHelp::SetPropertyValue(&mProperties, Sim::kPropMaintenanceCost,
                                                  bytes.Next<int64>());
            });
        mnSupply = bytes.Next<int32>();
    }

    cKZPropertyHolder mProperties;
    bool mbSmall = true;
    int32 mnSupply = 0;
};

void PlaceAndRemove(const uint8_t* data, size_t size)
{
    cSizedCity city(kCityCells, kCityCells);
    cJXAutoRefCount<cFuzzedPollution> simulator(new cFuzzedPollution());
    simulator->MakeGrids();
    cFuzzByteReader bytes(data, size);
    cFuzzedBuilding building(bytes);
    const std::vector<int16> before = simulator->Sources();
    simulator->DoOccupantChanged(&building, true);
    // The garbage day offers the supply above the landfills to the chain.
    simulator->AddToGarbageSupply(building.Supply());
    simulator->DoDailySimulation();
    simulator->DoMonthlySimulation();
    simulator->DoOccupantChanged(&building, false);
    FuzzRequire(simulator->GetWaterTreatmentPlantCount() == 0 && simulator->GetIncineratorCount() == 0 &&
                simulator->GetWasteToEnergyBuildingCount() == 0 && simulator->GetRecyclingCenterCount() == 0);
    FuzzRequire(simulator->GetGarbageSupply() >= 0);
    if (building.IsSmall())
        FuzzRequire(simulator->Sources() == before);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPollutionRecords);
    PlaceAndRemove(data, size);
    return 0;
}
} // namespace fuzz_pollution

QM_FUZZ_ENTRY(pollution)
