/*
 * Writes controllers to records and reads them back, through a package file and through plain byte
 * strings that a test can cut or alter. A good record restores position, timing, sound, flags,
 * occupant and the automata that can be saved, while the template comes back just as a name to be
 * looked up later. A record that cannot be read whole must leave the fields of the reading
 * controller as they were.
 */
#include "VQMAutomata/tests/Controllers/QueuedAutomaton.h"
#include "VQMAutomata/tests/Controllers/SavedControllerFixture.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
inline constexpr Key kOneControllerRecordKey{0x7E5A0C01, 0, 0};

class AutomataControllerRecord : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        // Records in these tests hold objects of this class, so it is registered before one is
        // read back.
        RegisterRecordAutomatonClass();
        mTemplate.name = "fountain";
    }

    cJXAutoRefCount<cTestController> FilledController() { return MakeSavedController(mTemplate); }

    cControllerWorld mWorld;
    tControllerTemplate mTemplate;
};
} // namespace

TEST_F(AutomataControllerRecord, EveryFieldComesBackExactly)
{
    auto original = FilledController();
    SaveRecord("controller.dat", kOneControllerRecordKey, *original);

    cJXAutoRefCount<cTestController> read(new cTestController);
    ASSERT_TRUE(
        LoadRecord("controller.dat", kOneControllerRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, *read));
    EXPECT_STREQ(read->GetTemplateName().Data(), "fountain") << "kept until the manager finds the template";
    EXPECT_EQ(read->GetTemplate(), nullptr);
    float position[3] = {};
    // With this flag set, GetPosition gives the coordinates read from the record although the
    // controller has an occupant. The flags check below therefore expects it on top of the saved
    // 0x1A03.
    read->SetFlag(cIVQMAutomataController::kControllerUseLotCenter, true);
    read->GetPosition(position);
    EXPECT_EQ((cQ3DVector3{position[0], position[1], position[2]}), (cQ3DVector3{1.5f, 2.25f, 3.1f}));
    EXPECT_EQ(read->mElapsedLifetime, 0.1f);
    EXPECT_EQ(read->mLifetime, 7.3f);
    EXPECT_EQ(read->mCurrentSoundID, 0x5F0u);
    EXPECT_EQ(read->mFlags, 0x1A03u | cIVQMAutomataController::kControllerUseLotCenter);
    EXPECT_EQ(read->GetControlledCount(), 2u);
    EXPECT_EQ(read->GetControlledAutomata().size(), 2u);
    auto* occupant = dynamic_cast<cRecordAutomaton*>(read->GetOccupant());
    ASSERT_NE(occupant, nullptr);
    EXPECT_EQ(occupant->Group(), 0x1402u);
}

TEST_F(AutomataControllerRecord, WithoutATemplateTheNameIsEmptyAndUnsavableAutomataReadAsNone)
{
    cJXAutoRefCount<cTestController> controller(new cTestController);
    // The name written is that of the template. With no template set, this leftover name is not
    // saved and the record holds an empty one.
    controller->mTemplateName = "never linked";
    controller->AddControlled(cJXAutoRefCount<cQueuedAutomaton>(new cQueuedAutomaton));
    controller->AddControlled(cJXAutoRefCount<cRecordAutomaton>(new cRecordAutomaton));
    bool written = false;
    const std::string bytes = Write(*controller, written);
    ASSERT_TRUE(written);

    cJXAutoRefCount<cTestController> read(new cTestController);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_STREQ(read->GetTemplateName().Data(), "");
    EXPECT_EQ(read->GetOccupant(), nullptr);
    EXPECT_EQ(read->GetControlledCount(), 1u) << "the automaton that cannot be saved is skipped";
}

// Each spoilt record is refused and the controller keeps what it had.
TEST_F(AutomataControllerRecord, SpoiltRecordsAreRefusedWhole)
{
    auto original = FilledController();
    bool written = false;
    const std::string bytes = Write(*original, written);
    ASSERT_TRUE(written);
    // The flags are found by their bytes, and the automaton count follows four bytes later.
    // Checking that count for 2 makes a change of layout fail here instead of damaging the wrong
    // bytes.
    const size_t flagsAt = bytes.find(Words({0x1A03}));
    ASSERT_NE(flagsAt, std::string::npos);
    const size_t countAt = flagsAt + 4;
    ASSERT_EQ(bytes.substr(countAt, 4), Words({2}));

    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"newer version", bytes},
        {"count past the end", bytes},
        {"cut in the automata", bytes.substr(0, bytes.size() - 2)},
        {"cut in the fields", bytes.substr(0, countAt - 6)},
        {"nothing", std::string()},
    };
    // The record starts with its version: 6 is refused as too new, while 4 is accepted further
    // down.
    cases[0].bytes[0] = 6;
    // Four bytes of 0x7F make a count of 2,139,062,143, far more automata than the remaining bytes
    // could hold.
    std::memset(&cases[1].bytes[countAt], 0x7F, 4);

    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestController> read(new cTestController);
        // In the record cut within the automata the fields before them are still whole, so this
        // mark shows that they are not taken over until the rest has been read.
        read->mCurrentSoundID = 0xBEEF;
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_EQ(read->mCurrentSoundID, 0xBEEFu) << spoilt.what;
        EXPECT_EQ(read->GetControlledCount(), 0u) << spoilt.what;
    }

    std::string older = bytes;
    older[0] = 4;
    cJXAutoRefCount<cTestController> read(new cTestController);
    EXPECT_TRUE(Read(older, *read)) << "older versions hold the same fields";
}
