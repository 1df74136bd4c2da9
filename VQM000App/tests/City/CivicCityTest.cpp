/*
 * Puts a real civic building simulator into a test city and checks that its conditional building
 * statuses survive saving and reopening. A small director offers the class, and the fixture joins
 * that director before the city is created, so that creation by class ID can find it. The test
 * then compares records from successive saves, keyed by resource.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
const cHBPersistResourceKey kCivicRecordKey{cVQMCivicBuildingSimulator::kCLSID, 0x299B2D1B, 0};

// The civic building simulator, made from the game's class table.
class cCivicClassDirector : public cJXCOMDllDirector
{
public:
    cCivicClassDirector()
    {
        // Copies just the matching entry, so the director offers this class and no other from the
        // game's table.
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMCivicBuildingSimulator::kCLSID)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CA1; }
};
} // namespace

// A city whose civic building simulator is the real one, made by class ID.
class CivicCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mCivicClassesJoined.emplace(&mCivicClasses);
        // This list is static and outlives the test, so TearDown clears it. It has to be set
        // before NewCityOnTile, which creates the city.
        cRecordingCityComponent::sMissing = {cVQMCivicBuildingSimulator::kCLSID};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Plaza"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mCivicClassesJoined.reset();
    }
    cIVQMCivicBuildingSimulator* Civic() { return City()->GetCivicBuildingSimulator(); }

    // Declared before the join that points to it, so it is destroyed after that join.
    cCivicClassDirector mCivicClasses;
    std::optional<cJoinedDirector> mCivicClassesJoined;
};

TEST_F(CivicCityTest, RewardStatusesComeBackWithTheCityAndSaveAlike)
{
    ASSERT_NE(dynamic_cast<cVQMCivicBuildingSimulator*>(Civic()), nullptr) << "made by class";
    cIVQMCivicBuildingSimulator::ConditionalBuildingStatus status;
    status.state = 2;
    status.text = cJXString("unlocked");
    ASSERT_TRUE(Civic()->UpdateConditionalBuildingStatus(0x033A0000, &status));

    const auto [first, second] = SaveLoadSave("Plaza");
    ASSERT_TRUE(first.contains(kCivicRecordKey));
    const auto* reloaded = Civic()->GetConditionalBuildingStatus(0x033A0000);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->state, 2u);
    EXPECT_STREQ(reloaded->text.Data(), "unlocked");
    EXPECT_EQ(second.at(kCivicRecordKey), first.at(kCivicRecordKey));
    // Starts from the city already reopened once, and compares whole saves where the check above
    // compares one record.
    const tRecords third = SaveLoadSave("Plaza").second;
    EXPECT_EQ(third, second);
}
