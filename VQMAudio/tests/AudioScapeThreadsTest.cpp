/*
 * Stresses one audio-scape manager from three threads at once and then balances the books on its
 * sounds. A counting sound system stands behind the test bed, so starts and stops posted from
 * whichever thread add up in one place. One thread inserts, moves and removes instances, one
 * ticks, one queries and now and then clears. The totals are judged after the joins, and the final
 * balance after Shutdown.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/tests/tAudioScapeBed.h"
#include "VQMLib/Utility/VQMRect.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{
// A sound system that notes which copies play, from any thread.
class cLockedSndSys : public cNeutralSndSys
{
public:
    bool PostEvent(uint32 eventId, uint32, uint32, uint32, uint32) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (eventId == nVQMSoundEvent::kStartSound)
            ++mStarts;
        if (eventId == nVQMSoundEvent::kStopSound)
            ++mStops;
        return true;
    }
    int Playing()
    {
        // Both counters are read under one lock, so the difference never mixes a new start count
        // with an old stop count.
        std::lock_guard<std::mutex> lock(mMutex);
        return mStarts - mStops;
    }

private:
    std::mutex mMutex;
    int mStarts = 0;
    int mStops = 0;
};

// Instances come, move and go on one thread while another ticks the fade
// and a third asks where the groups are; once all is shut down every copy
// that started has stopped.
TEST(AudioScapeThreads, OperationsTicksAndQueriesFromThreeThreadsLeaveNoSoundBehind)
{
    tAudioScapeBed<cLockedSndSys> bed;
    auto& scape = bed.scape;
    auto& sounds = bed.sounds;
    ASSERT_TRUE(scape->Init());
    constexpr uint32 kLayer = 0x10;
    ASSERT_TRUE(
        scape->CreateLayer(cJXString("threads"), kLayer, cIVQMAudioScapeManager::kFlagOwnSound, 20.0f));

    constexpr int kRounds = 400;
    std::thread instances(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                // Ids repeat after 40 rounds, so each is inserted ten times over the 400 rounds,
                // often while it is still present.
                const uint32 id = uint32(i % 40);
                const float x = float((i * 37) % 500);
                scape->InsertInstance(kLayer, id, cQ3DVector3{x, 0.0f, 0.0f}, 0.0f);
                scape->UpdateInstance(kLayer, id, cQ3DVector3{x + 30.0f, 0.0f, 5.0f}, 1.0f);
                // Removal may name an id not there yet: round 3 removes 21, first inserted in
                // round 21.
                if (i % 3 == 0)
                    scape->RemoveInstance(kLayer, uint32((i * 7) % 40));
            }
        });
    std::thread ticks(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
                scape->OnTick(uint32(i));
        });
    std::thread queries(
        [&]
        {
            std::vector<cQ3DVector3> out(16);
            for (int i = 0; i < kRounds; ++i)
            {
                // The count goes in as the buffer's capacity and comes back changed, so it is
                // reset for each query.
                int32 count = int32(out.size());
                int32 found = 0;
                scape->GetDistributedGroupPositionsAvg(kLayer, {0.0f, -10.0f, 600.0f, 10.0f}, out.data(),
                                                       count, found, i % 2 == 0);
                EXPECT_LE(count, int32(out.size()));
                if (i % 100 == 0)
                    scape->ClearAllLayers(0, i % 200 == 0);
            }
        });
    instances.join();
    ticks.join();
    queries.join();
    EXPECT_GE(sounds->Playing(), 0);
    EXPECT_TRUE(scape->Shutdown());
    EXPECT_EQ(sounds->Playing(), 0);
}
} // namespace
