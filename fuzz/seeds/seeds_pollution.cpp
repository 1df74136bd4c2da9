// Seeds of the pollution target: the record of a simulator some days into
// its pass, the record of one with a facility of every kind in its disposal
// lists, a building with every pollution array and radius set, and one that
// also carries every disposal property.
#include "VQMSim/tests/Pollution/GarbageFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <cstring>

namespace seeds_pollution
{
namespace
{
class cPollutionSeeds : public cFuzzSeedWorld<PollutionTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        mSimulator->SetAirValue(5, 7, 1234);
        mSimulator->AddToGarbageSupply(900);
        for (int day = 0; day < 3; ++day)
            mSimulator->DoDailySimulation();
        folder.Write("record-version4", nFuzzSavedRecord::SavedBytes(*mSimulator));
        folder.Write("building-every-array", BuildingBytes());
        folder.Write("building-facility", BuildingBytes() + FacilityBytes());
    }

private:
    static void Put(std::string& bytes, const auto& value)
    {
        char raw[sizeof(value)];
        std::memcpy(raw, &value, sizeof(value));
        bytes.append(raw, sizeof(value));
    }
    // Every disposal property present, in the order the target reads them,
    // then a supply above the landfills.
    static std::string FacilityBytes()
    {
        std::string bytes;
        Put(bytes, uint32(0xFFFFFFFF));
        for (uint32 value : {400u, 300u, 200u, 50u, 900u, 900u, 10u})
            Put(bytes, value);
        for (int32 value : {100, 290, 150})
            Put(bytes, value);
        for (float value : {2.0f, 1.0f, 3.0f, 5.0f, 800.0f})
            Put(bytes, value);
        for (int curve = 0; curve < 2; ++curve)
        {
            bytes.push_back(4);
            for (float value : {0.0f, 1.0f, 10.0f, 0.5f})
                Put(bytes, value);
        }
        Put(bytes, int64(250));
        Put(bytes, int32(700));
        return bytes;
    }

    // Cell 20, 20, two by two cells; four centre values, four edge values,
    // four radii.
    static std::string BuildingBytes()
    {
        std::string bytes = {36, 36, 2, 2};
        bytes.push_back(4);
        for (int32 value : {300, 200, 10, 5})
            Put(bytes, value);
        bytes.push_back(4);
        for (int32 value : {30, 20, 0, 0})
            Put(bytes, value);
        bytes.push_back(4);
        for (float radius : {2.5f, 1.5f, 0.5f, 4.0f})
            Put(bytes, radius);
        return bytes;
    }
};

// The record of a city with a facility of every kind, some days into a month
// of burning garbage. Without a treasury, so that the record holds no
// department, whose own record a lone fuzzed record could not carry.
class cDisposalSeeds : public cFuzzSeedWorld<PollutionTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        using Sim = cVQMPollutionSimulator;
        for (uint32 id : {Sim::kPropWaterTreatmentCapacity, Sim::kPropIncineratorCapacity,
                          Sim::kPropWasteToEnergyCapacity, Sim::kPropRecyclingCapacity})
        {
            cFacility& facility = mFacilities.emplace_back();
            facility.Put(id, uint32(500));
            facility.Put(Sim::kPropPopulationServed, 300.0f);
            mSimulator->DoOccupantChanged(&facility, true);
        }
        mSimulator->AddToGarbageSupply(2000);
        for (int day = 0; day < 3; ++day)
            mSimulator->DoDailySimulation();
        folder.Write("record-disposal-lists", nFuzzSavedRecord::SavedBytes(*mSimulator));
        // The facilities go before the world that lists them.
        for (cFacility& facility : mFacilities)
            mSimulator->DoOccupantChanged(&facility, false);
    }

private:
    std::deque<cFacility> mFacilities;
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cPollutionSeeds().Write(folder);
    cDisposalSeeds().Write(folder);
}
} // namespace seeds_pollution

QM_FUZZ_SEEDS_ENTRY(pollution)
