// Seeds of the aura record target: the record of a simulator never started
// (no grids) with and without a rating and clusters, as it stands and as
// the older version with a single landmark grid, and the record of one with
// grids and landmark departments (its grids as object references).
#include "VQMSim/tests/Aura/AuraFixture.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_aurarecord
{
namespace
{
class cAuraSeeds : public cFuzzSeedWorld<AuraTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        folder.Write("record-unstarted", nFuzzSavedRecord::SavedBytes(*mSimulator));
        mSimulator->mnMayorRating = -40;
        mSimulator->mHotspotClusters = {{3, 4, 17}, {20, 21, 30}};
        const std::string rated = nFuzzSavedRecord::SavedBytes(*mSimulator);
        folder.Write("record-unstarted-clusters", rated);
        folder.Write("record-unstarted-version8", Older(rated, 2));
        Start();
        cAuraOccupant landmark(cIVQMOccupant::kTypeBuilding, 200.0f, 200.0f);
        landmark.SetPair(cAura::kPropLandmarkEffect, {60, 8});
        mBudget.mLandmarkDepartments[&landmark.mProperties] = 0x77;
        Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&landmark));
        mSimulator->mnMayorRating = 25;
        mSimulator->mHotspotClusters = {{3, 4, 17}, {20, 21, 30}};
        const std::string current = nFuzzSavedRecord::SavedBytes(*mSimulator);
        folder.Write("record-landmarks-clusters", current);
    }

private:
    // Version 8 kept one landmark grid where a record without department
    // grids has their count: here, a copy of the landmark map's reference.
    static std::string Older(std::string bytes, size_t clusters)
    {
        const size_t tail = 4 + 4 + 10 + 10 + 4 + 12 * clusters;
        const size_t reference = (bytes.size() - 2 - 4 - tail) / 7;
        bytes[0] = 8;
        bytes.replace(2 + 7 * reference, 4, bytes.substr(2 + 6 * reference, reference));
        return bytes;
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cAuraSeeds().Write(folder);
}
} // namespace seeds_aurarecord

QM_FUZZ_SEEDS_ENTRY(aurarecord)
