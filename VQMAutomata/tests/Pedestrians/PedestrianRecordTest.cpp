/*
 * Saves a pedestrian, loads the bytes into a fresh one and checks that spoilt records are refused.
 * Both tests start from the record WrittenPedestrian makes and pass it, whole or damaged, through
 * the fixture's Read. Pedestrians here have a null manager, so no traffic world is set up.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// pushed, the push vector, the frame rate and the reaction kind.
constexpr size_t kSavedPedestrianTailSize = 1 + 12 + 4 + 4;
} // namespace

class PedestrianRecordTest : public AutomatonRecordTest
{
protected:
    // A pushed pedestrian that reacted to a crowd event of kind 0.
    std::string WrittenPedestrian()
    {
        cJXAutoRefCount<cTestPedestrian> pedestrian(new cTestPedestrian(nullptr));
        pedestrian->Push({0.25f, 0.0f, -0.5f});
        pedestrian->HandleCrowdReactionEvent({1.0f, 0.0f, 1.0f}, 0);
        bool written = false;
        const std::string bytes = Write(*pedestrian, written);
        EXPECT_TRUE(written);
        return bytes;
    }
};

TEST_F(PedestrianRecordTest, LoadedPedestrianKeepsItsPushAndReaction)
{
    const std::string bytes = WrittenPedestrian();
    // At least 24 bytes: the 2 of the version, the 21 of the tail and something between. A shorter
    // record would make the size subtraction below wrap around.
    ASSERT_GT(bytes.size(), kSavedPedestrianTailSize + 2);
    // The explicit length keeps the zero byte, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x05\x00", 2));
    cJXAutoRefCount<cTestPedestrian> read(new cTestPedestrian(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_TRUE(read->IsPushed());
    EXPECT_EQ(read->GetPushVector(), (cQ3DVector3{0.25f, 0.0f, -0.5f}));
    EXPECT_EQ(read->GetAnimFrameRate(), cVQMPedestrian::kAnimFrameRate);
    EXPECT_EQ(read->GetReactionKind(), cVQMPedestrian::kReactedToKindZero);

    bool written = false;
    const std::string rewritten = Write(*read, written);
    ASSERT_TRUE(written);
    // Only the last 21 bytes are compared, so a difference further forward does not fail this
    // check.
    EXPECT_EQ(rewritten.substr(rewritten.size() - kSavedPedestrianTailSize),
              bytes.substr(bytes.size() - kSavedPedestrianTailSize));
}

// Versions other than 5 and cut records are refused, and the pedestrian's
// own fields stay as they were.
TEST_F(PedestrianRecordTest, OtherVersionsAndCutRecordsAreRefused)
{
    const std::string bytes = WrittenPedestrian();
    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    // The cuts count from the end. One byte less leaves the reaction kind at 3 of its 4 bytes;
    // size - 21 + 3 keeps the pushed byte and 2 of the push vector's 12.
    std::vector<tSpoilt> cases = {
        {"version 4", bytes},
        {"version 6", bytes},
        {"cut in the reaction kind", bytes.substr(0, bytes.size() - 1)},
        {"cut in the push", bytes.substr(0, bytes.size() - kSavedPedestrianTailSize + 3)},
    };
    // Only the low version byte changes, so these two records are otherwise whole.
    cases[0].bytes[0] = 4;
    cases[1].bytes[0] = 6;
    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestPedestrian> read(new cTestPedestrian(nullptr));
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_FALSE(read->IsPushed()) << spoilt.what;
        EXPECT_EQ(read->GetReactionKind(), 0u) << spoilt.what;
    }
}
