// Arbitrary bytes read as a demand exemplar and as the demand simulator's
// tuning exemplar (as they stand, and after the text and binary signatures),
// beside a well-formed demand exemplar that links to it. The simulator makes
// its demands from them, each demand then ends one cycle, and the simulator
// answers its queries.
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/tests/Demand/DemandClasses.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace fuzz_demandexemplar
{
namespace
{
constexpr uint32 kFuzzedDemand = 0x3111;
constexpr uint32 kWellFormedDemand = 0x21010;

const std::string kWellFormed = "EQZT1###\r\n"
                                "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
                                "PropCount=0x00000005\r\n"
                                "0x00000010:{\"type\"}=Uint32:0:{0x00000003}\r\n"
                                "0x47BB3F10:{\"min\"}=Sint32:0:{-1000}\r\n"
                                "0x47BB3F11:{\"max\"}=Sint32:0:{1000}\r\n"
                                "0x47BB3F31:{\"links\"}=Uint32:2:{0x00003111,0x00000032}\r\n"
                                "0x47BB3F60:{\"region\"}=Uint8:0:{0x02}\r\n";

void Exercise(cVQMDemandSimulator& simulator)
{
    simulator.Init();
    for (const auto& [id, demand] : simulator.GetDemands())
    {
        FuzzRequire(demand != nullptr);
        demand->EndOfCycle();
        demand->SimulationBegin();
        FuzzRequire(
            std::fabs(static_cast<cVQMDemand*>(static_cast<cIVQMDemand*>(demand))->ActivePerMille()) <=
            1000.0f);
    }
    float jobs[4] = {};
    simulator.CalculateJobsPerUnitOfDemand(jobs, kFuzzedDemand, 0);
    simulator.GetJobsBySensus(kFuzzedDemand);
    simulator.GetNeutralTaxRate();
    std::map<uint32, int32> populations;
    simulator.GetLocalPopulationSummary(populations);
    FuzzRequire(populations.size() <= simulator.GetDemands().size());
}

void ReadAs(const std::string& bytes)
{
    cScopedDemandClasses classes;
    cRecordForms forms;
    forms.Put({cIKZResExemplar::kType, cVQMDemandSimulator::kDemandExemplarGroup, kFuzzedDemand}, bytes);
    forms.Put(
        {cIKZResExemplar::kType, cVQMDemandSimulator::kTuningGroup, cVQMDemandSimulator::kTuningInstance},
        bytes);
    forms.Put({cIKZResExemplar::kType, cVQMDemandSimulator::kDemandExemplarGroup, kWellFormedDemand},
              kWellFormed);
    cFakeMessageServer2 server;
    cFakeCity city;
    // No clock for the simulator to join.
    city.mpSimulator = nullptr;
    WL::spMS2 = &server;
    WL::OnCityCreate(&city);
    {
        cJXAutoRefCount<cVQMDemandSimulator> simulator(new cVQMDemandSimulator);
        Exercise(*simulator);
    }
    WL::OnCityDestroy(&city);
    WL::spMS2 = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_demandexemplar

QM_FUZZ_ENTRY(demandexemplar)
