/*
 * Checks that the real airport and seaport developers survive a save and load, and that their
 * records stay the same when saved again. The fixture joins a director holding both classes, then
 * founds and names a city, and the test runs two rounds of saving and loading on it.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMSim/Ports/cVQMAirportDeveloper.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
const cHBPersistResourceKey kAirportRecordKey{cVQMAirportDeveloper::kCLSID, 0x299B2D1B, 0};
const cHBPersistResourceKey kSeaportRecordKey{cVQMSeaportDeveloper::kCLSID, 0x299B2D1B, 0};

// The airport and seaport developers, made from the game's class table.
class cPortClassDirector : public cJXCOMDllDirector
{
public:
    cPortClassDirector()
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMAirportDeveloper::kCLSID ||
                entry.classID == cVQMSeaportDeveloper::kCLSID)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CA8; }
};
} // namespace

// A city whose airport and seaport developers are the real ones, made by
// class ID.
class PortedCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mPortClassesJoined.emplace(&mPortClasses);
        // Both IDs have to be listed, and the director joined, before NewCityOnTile makes the
        // city.
        cRecordingCityComponent::sMissing = {cVQMAirportDeveloper::kCLSID, cVQMSeaportDeveloper::kCLSID};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Harbour"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        // The base tears down first, while the director is still joined.
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mPortClassesJoined.reset();
    }
    cPortClassDirector mPortClasses;
    std::optional<cJoinedDirector> mPortClassesJoined;
};

TEST_F(PortedCityTest, TheAirportAndSeaportDevelopersComeBackAndSaveAlike)
{
    // The cast gives null for an absent developer and for one of another class, so either case
    // fails here.
    ASSERT_NE(dynamic_cast<cVQMAirportDeveloper*>(City()->GetAirportDeveloper()), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMSeaportDeveloper*>(City()->GetSeaportDeveloper()), nullptr) << "made by class";
    EXPECT_EQ(City()->GetAirportDeveloper()->AsIVQMPortDeveloper()->GetSimulatorType(),
              cVQMAirportDeveloper::kSimulatorType);

    const auto [first, second] = SaveLoadSave("Harbour");
    for (const auto& key : {kAirportRecordKey, kSeaportRecordKey})
    {
        // Asserted before the lookups below, since at() throws when a key is absent.
        ASSERT_TRUE(first.contains(key));
        EXPECT_EQ(second.at(key), first.at(key));
    }
    ASSERT_NE(dynamic_cast<cVQMSeaportDeveloper*>(City()->GetSeaportDeveloper()), nullptr);
    // The test builds no seaport, so the loaded developer must count none.
    EXPECT_EQ(City()->GetSeaportDeveloper()->GetNumSeaports(), 0u);
    // A further round must reproduce the second save in full, not just the two port records.
    const tRecords third = SaveLoadSave("Harbour").second;
    EXPECT_EQ(third, second);
}
