/*
 * Checks that a zoned landfill survives saving and loading when the real landfill developer stands
 * in the test city. A director holding just that class is joined before the city is made and
 * leaves after the base teardown. The test then zones one rectangle, sends the city through two
 * save-and-load rounds and compares the landfill record.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
const cHBPersistResourceKey kLandfillRecordKey{cVQMLandfillDeveloper::kCLSID, 0x299B2D1B, 0};

// The landfill developer, made from the game's class table.
class cLandfillClassDirector : public cJXCOMDllDirector
{
public:
    cLandfillClassDirector()
    {
        // Picks one entry from the table, so this director answers for no other class.
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMLandfillDeveloper::kCLSID)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CA6; }
};
} // namespace

// A city whose landfill developer is the real one, made by class ID.
class LandfilledCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mLandfillClassesJoined.emplace(&mLandfillClasses);
        // Has to be set before NewCityOnTile, as the city's components are made there.
        cRecordingCityComponent::sMissing = {cVQMLandfillDeveloper::kCLSID};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Tip"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mLandfillClassesJoined.reset();
    }
    // Gives null when the city's developer is of another class, so the tests assert on it before
    // use.
    cVQMLandfillDeveloper* Landfills()
    {
        return dynamic_cast<cVQMLandfillDeveloper*>(City()->GetLandfillDeveloper());
    }

    cLandfillClassDirector mLandfillClasses;
    // Declared after the director it points to, so it is destroyed first.
    std::optional<cJoinedDirector> mLandfillClassesJoined;
};

TEST_F(LandfilledCityTest, AZonedLandfillComesBackAndSavesAlike)
{
    ASSERT_NE(Landfills(), nullptr) << "made by class";
    const VQMRect<int> rect{4, 4, 9, 9};
    VQMCellRegion<int> region(rect);
    region.SetRectInclusion(rect, true);
    Landfills()->DoZoneChange(region, cVQMLandfillZone::kLandfillZone);
    ASSERT_EQ(Landfills()->GetZones().size(), 1u);

    const auto [first, second] = SaveLoadSave("Tip");
    ASSERT_TRUE(first.contains(kLandfillRecordKey));
    ASSERT_NE(Landfills(), nullptr);
    ASSERT_EQ(Landfills()->GetZones().size(), 1u);
    EXPECT_EQ(Landfills()->GetZones()[0]->GetRect(), rect);
    // Compares two saves that were both made from loaded cities; the first save is only checked
    // for holding the record.
    const tRecords third = SaveLoadSave("Tip").second;
    EXPECT_EQ(third.at(kLandfillRecordKey), second.at(kLandfillRecordKey));
}
