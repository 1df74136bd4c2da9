/*
 * Writes an ambulance to a record, reads it back into a fresh unit, and checks that records with
 * other versions or a cut end are refused. Saved builds the one unit that both tests write, and
 * Write and Read come from the base fixture. The bytes begin with two version numbers, the
 * ambulance's and then the emergency record's, and end with the emergency fields, so the tests can
 * cut at known places counted from the end.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Emergency/EmergencyWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The emergency fields after the vehicle's record: destination, source
// reference, repath attempts, call number and dispatch state.
constexpr size_t kSavedEmergencyTailSize = 12 + 4 + 1 + 2 + 4;
} // namespace

class EmergencyRecordTest : public AutomatonRecordTest
{
protected:
    // An ambulance on its way home from call 4711, twice re-planned.
    cJXAutoRefCount<cTestAmbulance> Saved()
    {
        cJXAutoRefCount<cTestAmbulance> ambulance(new cTestAmbulance(nullptr));
        ambulance->HandleDispatched({30.0f, 2.0f, 40.0f}, nullptr);
        ambulance->SetCallNumber(4711);
        // Written straight to the field, because SetDispatchState can also change the state stack
        // and notify listeners.
        ambulance->mDispatchState = 6;
        ambulance->mRepathAttempts = 2;
        return ambulance;
    }
};

TEST_F(EmergencyRecordTest, AmbulanceRecordWrapsTheEmergencyRecordAndReadsBack)
{
    bool written = false;
    const std::string bytes = Write(*Saved(), written);
    ASSERT_TRUE(written);
    EXPECT_EQ(bytes.substr(0, 4), Uint16Bytes(1) + Uint16Bytes(2));

    cJXAutoRefCount<cTestAmbulance> read(new cTestAmbulance(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetDispatchDestination(), (cQ3DVector3{30.0f, 2.0f, 40.0f}));
    EXPECT_EQ(read->GetCallNumber(), 4711);
    EXPECT_EQ(read->GetDispatchState(), 6);
    EXPECT_EQ(read->GetRepathAttempts(), 2);
    EXPECT_EQ(read->GetSourceOccupant(), nullptr);
    bool rewritten = false;
    // Comparing whole records also covers saved fields that have no check of their own above.
    EXPECT_EQ(Write(*read, rewritten), bytes);
}

TEST_F(EmergencyRecordTest, RecordsOfOtherVersionsOrCutShortAreRefusedAndChangeNothing)
{
    bool written = false;
    const std::string bytes = Write(*Saved(), written);
    ASSERT_TRUE(written);
    struct Case
    {
        const char* name;
        std::string record;
    };
    // The tail is 23 bytes, so a cut at size - 23 + 14 keeps the 12 of the destination and 2 of
    // the 4 of the source reference. Without the outer version the first number read is 2, where 1
    // is expected.
    const Case cases[] = {
        {"the emergency record alone, version 2 first", bytes.substr(2)},
        {"ambulance version 2", Uint16Bytes(2) + bytes.substr(2)},
        {"emergency version 1", bytes.substr(0, 2) + Uint16Bytes(1) + bytes.substr(4)},
        {"cut in the dispatch state", bytes.substr(0, bytes.size() - 2)},
        {"cut in the source reference", bytes.substr(0, bytes.size() - kSavedEmergencyTailSize + 14)},
    };
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cTestAmbulance> read(new cTestAmbulance(nullptr));
        // These differ from the saved 4711 and 6, so a field stored before the refusal would show.
        read->SetCallNumber(9);
        read->mDispatchState = 3;
        EXPECT_FALSE(Read(c.record, *read)) << c.name;
        EXPECT_EQ(read->GetCallNumber(), 9) << c.name;
        EXPECT_EQ(read->GetDispatchState(), 3) << c.name;
    }
}
