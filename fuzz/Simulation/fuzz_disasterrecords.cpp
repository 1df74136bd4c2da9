// Arbitrary bytes as the saved record of a fire occupant, its flames in
// either of their stored versions, through the game save stream, then saved
// and loaded again (see FuzzSavedRecord.h). Object references find no saved
// objects here, so a loaded fire burns nothing. The same bytes then tune the
// fire disaster, which lights and burns a block of the city (see
// FuzzFireTuning.h), the volcano, which erupts and lets its lava flow (see
// FuzzVolcanoTuning.h), and an earthquake that tears the city's ground (see
// FuzzQuakeTuning.h). Riots and pipe bursts take them too (see
// FuzzRiotPipeDisasters.h). A toxic spill's record goes the same way as the
// fire's, and the bytes then spill and wash toxic waste (see
// FuzzToxicSpills.h).
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzFireTuning.h"
#include "fuzz/FuzzQuakeTuning.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzRiotPipeDisasters.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzToxicSpills.h"
#include "fuzz/FuzzVolcanoTuning.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_disasterrecords
{
namespace
{
// A loaded fire waits for its Init: its flames have no effects yet, and its
// stage names a stage effect or none.
void CheckFire(const cVQMFireOccupant& loaded)
{
    auto& fire = const_cast<cVQMFireOccupant&>(loaded);
    FuzzRequire(!fire.IsInitialized() && fire.GetTarget() == nullptr);
    FuzzRequire(fire.GetStage() <= cVQMFlame::kLastStageWithEffect ||
                fire.GetStage() == cVQMFireOccupant::kNoStage);
    for (const auto& flame : fire.GetFlames())
        FuzzRequire(flame->GetEffect() == nullptr && !flame->IsInitialized());
}

// A loaded spill waits for its Init, without its effect, and counts its
// hoses as a count.
void CheckToxicSpill(const cVQMToxicOccupant& loaded)
{
    auto& spill = const_cast<cVQMToxicOccupant&>(loaded);
    FuzzRequire(!spill.IsInitialized() && !spill.IsActive() && spill.GetEffect() == nullptr);
    FuzzRequire(spill.GetHosed() >= 0);
}

const nFuzzSavedRecord::Loader kDisasterRecords[] = {
    {"fire occupant", &nFuzzSavedRecord::LoadSaveLoad<cVQMFireOccupant, &CheckFire>},
    {"toxic occupant", &nFuzzSavedRecord::LoadSaveLoad<cVQMToxicOccupant, &CheckToxicSpill>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kDisasterRecords);
    nFuzzFireTuning::IgniteAndBurn(data, size);
    nFuzzVolcanoTuning::Erupt(data, size);
    nFuzzRiotPipe::LoadRiotRecord(data, size);
    nFuzzRiotPipe::TuneAndRun(data, size);
    nFuzzQuakeTuning::QuakeAndTick(data, size);
    nFuzzToxicSpills::SpillAndWash(data, size);
    return 0;
}
} // namespace fuzz_disasterrecords

QM_FUZZ_ENTRY(disasterrecords)
