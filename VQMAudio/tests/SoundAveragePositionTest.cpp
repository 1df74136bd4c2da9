/*
 * Builds a master sound with slaves, places them around a viewer and checks the average position
 * the group is heard from. AverageOf does the work: it makes the records, links them, sets their
 * places, asks the master for the average and releases everything. The first test covers how
 * sources are weighted and when the old average is kept, the second how the average is pushed
 * outward.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "VQMAudio/Manager/tSound.h"
#include "VQMAudio/tests/cFakeGameSnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Source
{
    cQ3DVector3 position;
    int32 volume;
};

// A master and its slaves at the sources, looking from the origin along
// the direction; the average, or the one before when it keeps it.
cQ3DVector3 AverageOf(const std::vector<Source>& sources, const cQ3DVector3& direction,
                      const cQ3DVector3& origin, int32 baseDistance = 100000)
{
    // At least one source is required, since records[0] is used as the master without a check.
    std::vector<cJXAutoRefCount<cFakeGameSnd>> sounds;
    std::vector<tSound*> records;
    for (const Source& source : sources)
    {
        cJXAutoRefCount<cFakeGameSnd> sound(new cFakeGameSnd(1));
        // The large default lies far beyond any source in the first test, so the push outward
        // stays out of its results.
        sound->mRegisters[nsCueReg::kRegMinDistance3D] = baseDistance;
        sounds.push_back(sound);
        auto* record = new tSound(1, uint32(records.size() + 1), sound, sound, nullptr, 0, false);
        record->SetVolume(source.volume);
        records.push_back(record);
    }
    for (size_t i = 1; i < records.size(); ++i)
        records[0]->AddSlave(records[i]);
    for (size_t i = 0; i < records.size(); ++i)
        records[i]->SetPosition(sources[i].position);
    records[0]->UpdateAveragePosition(direction, origin);
    // Taken by value, because the records are released before the function returns.
    const cQ3DVector3 average = records[0]->GetAveragePosition();
    for (tSound* record : records)
        record->Release();
    return average;
}
} // namespace

TEST(SoundAveragePosition, StaysFiniteAndFollowsTheLoudSourcesNearTheView)
{
    const cQ3DVector3 down{0.0f, -1.0f, 0.0f};
    const cQ3DVector3 above{0.0f, 100.0f, 0.0f};
    struct Case
    {
        const char* name;
        std::vector<Source> sources;
        cQ3DVector3 direction;
        // Where the last average is kept, zero is expected because the records are new. Those
        // sources sit at 100 and -50, so an evenly weighted average would be 25 and would show.
        cQ3DVector3 expected;
    };
    // In the second case the source on the axis weighs 999 and the one 45 degrees off it 2.4142,
    // so x is 241.42 / 1001.4142, about 0.241.
    const Case cases[] = {
        {"equal weights meet in the middle", {{{100, 0, 0}, 1024}, {{-100, 0, 0}, 1024}}, down, {0, 0, 0}},
        {"a source on the view axis dominates but stays finite",
         {{{0, 0, 0}, 1024}, {{100, 0, 0}, 1024}},
         down,
         {100.0f * 2.4142f / (999.0f + 2.4142f), 0, 0}},
        {"a source at the origin is the average",
         {{{50, 0, 0}, 1024}, {{0, 100, 0}, 1024}},
         down,
         {0, 100, 0}},
        {"silent sources keep the last average", {{{100, 0, 0}, 0}, {{-50, 0, 0}, 0}}, down, {0, 0, 0}},
        {"no view direction keeps the last average",
         {{{100, 0, 0}, 1024}, {{-50, 0, 0}, 1024}},
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const cQ3DVector3 average = AverageOf(c.sources, c.direction, above);
        EXPECT_NEAR(average.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(average.y, c.expected.y, 0.01f) << c.name;
        EXPECT_NEAR(average.z, c.expected.z, 0.01f) << c.name;
    }
}

TEST(SoundAveragePosition, IsPushedOutToTheNearestSourcesDistanceBeyondTheBase)
{
    // The average lies on the view axis, nearer to it than either source:
    // it moves out by how far the nearest lies beyond the base distance.
    const cQ3DVector3 average =
        AverageOf({{{30, 0, 0}, 1024}, {{-30, 0, 0}, 1024}}, {0, -1, 0}, {0, 40, 0}, 10);
    EXPECT_NEAR(average.x, 0.0f, 0.001f);
    // Each source is 50 from the origin, by sides of 30 and 40. Less the base of 10, the average
    // moves 40 along the view, from height 0 to -40.
    EXPECT_NEAR(average.y, -(50.0f - 10.0f), 0.001f);
}
