/*
 * Checks that a city with the real police simulator can be saved, loaded and saved again with an
 * unchanged police record. A class director registers the simulator and its parts, the fixture
 * joins it before founding a city, and the test then compares the records of successive saves.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
const cHBPersistResourceKey kPoliceRecordKey{cVQMPoliceSimulator::kCLSID, 0x299B2D1B, 0};

// The police simulator, its helicopters and its grids, made from the game's
// class table.
class cPoliceClassDirector : public cJXCOMDllDirector
{
public:
    cPoliceClassDirector()
    {
        // An ID that the table lacks is passed over here without an error.
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMPoliceSimulator::kCLSID ||
                entry.classID == cVQMPoliceHelicopterDispatchSource::kCLSID ||
                entry.classID == kVQMSimGridClassID<uint8> || entry.classID == kVQMSimGridClassID<int16>)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CA0; }
};
} // namespace

// A city whose police simulator is the real one, made by class ID.
class PolicedCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mPoliceClassesJoined.emplace(&mPoliceClasses);
        // Both this and the joined director must be in place before NewCityOnTile, which makes the
        // city's components.
        cRecordingCityComponent::sMissing = {cVQMPoliceSimulator::kCLSID};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Precinct"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        // The set is static, so it would carry over to the next test if it were not emptied.
        cRecordingCityComponent::sMissing.clear();
        mPoliceClassesJoined.reset();
    }
    cPoliceClassDirector mPoliceClasses;
    // Declared after the director it points to, so it is destroyed first.
    std::optional<cJoinedDirector> mPoliceClassesJoined;

    cVQMPoliceSimulator* Police() { return dynamic_cast<cVQMPoliceSimulator*>(City()->GetPoliceSimulator()); }
};

TEST_F(PolicedCityTest, ThePoliceComeBackWithTheirHelicoptersAndSaveAlike)
{
    ASSERT_NE(Police(), nullptr) << "made by class";
    ASSERT_NE(Police()->GetHelicopterSource(), nullptr);
    ASSERT_NE(Police()->GetPolicePowerGrid(), nullptr);

    const auto [first, second] = SaveLoadSave("Precinct");
    ASSERT_TRUE(first.contains(kPoliceRecordKey));
    ASSERT_NE(Police(), nullptr);
    EXPECT_NE(Police()->GetHelicopterSource(), nullptr);
    EXPECT_NE(Police()->GetPolicePowerGrid(), nullptr);
    EXPECT_EQ(second.at(kPoliceRecordKey), first.at(kPoliceRecordKey));
    // Whole saves are compared from the second on; between the first and the second only the
    // police record has to match.
    const tRecords third = SaveLoadSave("Precinct").second;
    EXPECT_EQ(third, second);
}
