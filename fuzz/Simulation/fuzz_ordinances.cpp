// Arbitrary bytes as an ordinance exemplar, read through FromData and then
// enacted, simulated and combined by an ordinance simulator; and as the
// ordinance's and the ordinance simulator's records through the game save
// stream, saved and loaded again (see FuzzSavedRecord.h).
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <string>

namespace fuzz_ordinances
{
namespace
{
constexpr cHBPersistResourceKey kOrdinanceKey{cIKZResExemplar::kType, 0x7E0D3001, 0x7E0D3002};
// Effect properties the simulators read, scalar or per zone type.
constexpr uint32 kEffects[] = {0x08F79B8E, 0x8A67E373, 0xAA5B8407, 0x2A651010};

void CheckOrdinance(const cVQMOrdinanceSimple&) {}

// What the simulator answers stays within the ordinances it holds.
void CheckSimulator(const cVQMOrdinanceSimulator& simulator)
{
    auto& asked = const_cast<cVQMOrdinanceSimulator&>(simulator);
    uint32 ids[4] = {};
    uint32 room = 4;
    const uint32 total = asked.GetOrdinanceIDArray(ids, room);
    FuzzRequire(room <= 4 && room <= total);
    for (uint32 i = 0; i < room; ++i)
        FuzzRequire(asked.GetOrdinanceByID(ids[i]) != nullptr);
}

const nFuzzSavedRecord::Loader kOrdinanceRecords[] = {
    {"ordinance", &nFuzzSavedRecord::LoadSaveLoad<cVQMOrdinanceSimple, &CheckOrdinance>},
    {"ordinance simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMOrdinanceSimulator, &CheckSimulator>},
};

void Enact(cVQMOrdinanceSimple& ordinance)
{
    cJXAutoRefCount<cVQMOrdinanceSimulator> simulator(new cVQMOrdinanceSimulator);
    FuzzRequire(simulator->AddOrdinance(&ordinance));
    const uint32 id = ordinance.GetID();
    simulator->SetOrdinanceOn(id, true);
    simulator->DoMonthlySimulation();
    FuzzRequire(simulator->GetOrdinanceMonthlyExpense() >= 0 || simulator->GetOrdinanceMonthlyIncome() >= 0);
    for (uint32 effect : kEffects)
        for (uint32 index : {0u, 1u, 15u, 0xFFFFFFFFu})
        {
            simulator->GetCumulativeOffset(effect, index);
            simulator->GetCumulativeFactor(effect, index);
        }
    simulator->SetOrdinanceAvailable(id, false);
    FuzzRequire(!simulator->IsOrdinanceOn(id));
    simulator->RemoveOrdinance(&ordinance);
}

void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put(kOrdinanceKey, bytes);
    cFakeMessageServer2 server;
    cFakeCity city;
    WL::spMS2 = &server;
    WL::OnCityCreate(&city);
    {
        cJXAutoRefCount<cVQMOrdinanceSimple> ordinance(new cVQMOrdinanceSimple);
        if (ordinance->FromData(kOrdinanceKey))
        {
            FuzzRequire(ordinance->GetName().Strlen() > 0);
            ordinance->GetCurrentMonthlyIncome();
            Enact(*ordinance);
        }
    }
    WL::OnCityDestroy(&city);
    WL::spMS2 = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kOrdinanceRecords);
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_ordinances

QM_FUZZ_ENTRY(ordinances)
