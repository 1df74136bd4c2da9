// Seeds of the disaster records target: fire occupants as the record tests
// make them, unlit, with flames on a box at a stage, and with one flame of
// the older version that keeps its transform in the legacy layout; and two
// fire tunings, one of the defaults and one of zeros; two volcano tunings,
// lava for the default 20 seconds and for 3; earthquake tunings: the
// starter data's, and one of zeros, negatives or no numbers everywhere; a
// riot of two leaders, and the riot and pipe-burst tunings of the defaults;
// a toxic spill's record and a run of spills.
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Occupants/FireWorld.h"
#include "fuzz/FuzzFireTuning.h"
#include "fuzz/FuzzQuakeTuning.h"
#include "fuzz/FuzzRiotPipeDisasters.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzToxicSpills.h"
#include "fuzz/FuzzVolcanoTuning.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <limits>
#include <string>

namespace seeds_disasterrecords
{
namespace
{
class cFireSeeds : public FireOccupantWorld
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        auto unlit = Fire(Target(cIVQMOccupant::kTypeBuilding, {0, 0, 0}, {4, 6, 8}));
        unlit->SetTarget(nullptr);
        const std::string bare = nFuzzSavedRecord::SavedBytes(*unlit);
        folder.Write("fire-unlit", bare);
        folder.Write("fire-legacy-flame", WithLegacyFlame(bare));

        FlameCounts(2, 3);
        auto burning = Fire(Target(cIVQMOccupant::kTypeBuilding, {0, 0, 0}, {4, 6, 8}));
        burning->SetCounter(25);
        burning->SetStage(2);
        burning->SetHosed(2);
        burning->SetTarget(nullptr);
        folder.Write("fire-box-flames", nFuzzSavedRecord::SavedBytes(*burning));
    }

private:
    // The record of a fire without flames ends with their count.
    static std::string WithLegacyFlame(std::string bytes)
    {
        cJXMemOStream flame;
        flame.SetUint32(1);
        flame.SetUint16(2);
        flame.SetUint8(1);
        flame.SetUint32(3);
        flame << cQ3DVector3{1, 2, 3};
        cQ3DTransform transform;
        transform.translation = {1, 2, 3};
        transform.scale = 2.0f;
        transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale;
        Q3DTransformLegacySave(flame, transform);
        bytes.resize(bytes.size() - 4);
        bytes.append(flame.GetBytes().begin(), flame.GetBytes().end());
        return bytes;
    }
};

// A riot whose first leader reached level 1 and recruited a second.
std::string TwoLeaderRiot()
{
    cRiotDisasterWorld world;
    world.mPolice.mGrid.mValue = 0;
    world.Road(5, 5);
    world.mManager->AttemptDisasterStart(5, 5);
    for (int second = 0; second < 35; ++second)
        world.Second();
    return nFuzzSavedRecord::SavedBytes(*world.Riots().front());
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cFireSeeds().Write(folder);
    folder.Write("fire-tuning", nFuzzFireTuning::TuningBytes(false));
    folder.Write("fire-tuning-zeros", nFuzzFireTuning::TuningBytes(true));
    folder.Write("volcano-tuning", nFuzzVolcanoTuning::TuningBytes(20.0f));
    folder.Write("volcano-tuning-short", nFuzzVolcanoTuning::TuningBytes(3.0f));
    folder.Write("riot-two-leaders", TwoLeaderRiot());
    folder.Write("riot-pipe-tuning", nFuzzRiotPipe::TuningBytes());
    folder.Write("quake-tuning", nFuzzQuakeTuning::TuningBytes(true));
    folder.Write("quake-tuning-zeros", nFuzzQuakeTuning::TuningBytes(false, 0.0f));
    folder.Write("quake-tuning-negative", nFuzzQuakeTuning::TuningBytes(false, -1.0f));
    folder.Write("quake-tuning-nan",
                 nFuzzQuakeTuning::TuningBytes(false, std::numeric_limits<float>::quiet_NaN()));
    folder.Write("toxic-spills", nFuzzToxicSpills::SpillBytes());
    cJXAutoRefCount<cVQMToxicOccupant> spill(new cVQMToxicOccupant);
    spill->SetAmount(240);
    spill->SetHosed(2);
    folder.Write("toxic-spill", nFuzzSavedRecord::SavedBytes(*spill));
}
} // namespace seeds_disasterrecords

QM_FUZZ_SEEDS_ENTRY(disasterrecords)
