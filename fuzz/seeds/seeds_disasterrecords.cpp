// Seeds of the disaster records target: fire occupants as the record tests
// make them, unlit, with flames on a box at a stage, and with one flame of
// the older version that keeps its transform in the legacy layout; and two
// fire tunings, one of the defaults and one of zeros; a toxic spill's record
// and a run of spills.
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Occupants/FireWorld.h"
#include "fuzz/FuzzFireTuning.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzToxicSpills.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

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
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cFireSeeds().Write(folder);
    folder.Write("fire-tuning", nFuzzFireTuning::TuningBytes(false));
    folder.Write("fire-tuning-zeros", nFuzzFireTuning::TuningBytes(true));
    folder.Write("toxic-spills", nFuzzToxicSpills::SpillBytes());
    cJXAutoRefCount<cVQMToxicOccupant> spill(new cVQMToxicOccupant);
    spill->SetAmount(240);
    spill->SetHosed(2);
    folder.Write("toxic-spill", nFuzzSavedRecord::SavedBytes(*spill));
}
} // namespace seeds_disasterrecords

QM_FUZZ_SEEDS_ENTRY(disasterrecords)
