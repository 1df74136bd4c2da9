// Arbitrary bytes read as the automata tuning exemplar (as they stand, and
// after the text and binary signatures), twice over, as a second reading
// starts from the first one's values; then the clock multiplier of every
// population layer at a fixed hour.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_automatatuning
{
namespace
{
constexpr uint32 kLayers = 16;

class cFuzzClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return 17; }
    uint32 GetMinute() const override { return 45; }
};

void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put({cVQMAutomataManager::kTuningExemplarType, cVQMAutomataManager::kTuningExemplarGroup,
               cVQMAutomataManager::kTuningExemplarInstance},
              bytes);
    cFuzzClock clock;
    cFakeCity city;
    city.mpClock = &clock;
    WL::spCity = &city;
    cVQMAutomataManager::ReadTuningParameters();
    cVQMAutomataManager::ReadTuningParameters();
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    // Read or not, the rate is never a division by zero.
    FuzzRequire(tuning.mfPopulationRate >= 0.0f && tuning.mfPopulationRate <= 1.0f);
    FuzzRequire(tuning.mSpawnRecall.empty() || tuning.mSpawnRecall.size() == 5);
    for (uint32 layer = 0; layer < kLayers; ++layer)
        cVQMAutomataManager::GetClockMultiplier(layer);
    WL::spCity = nullptr;
    cVQMAutomataManager::sTuningParams = cVQMAutomataTuningParams();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_automatatuning

QM_FUZZ_ENTRY(automatatuning)
