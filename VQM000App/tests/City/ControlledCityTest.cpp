#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr uint32 kControllerManagerClass = cVQMAutomataControllerManager::kCLSID;
// A class record's entry: its size, a CRC and the 64-bit object ID before
// the object's own record.
constexpr size_t kEntryHeaderBytes = 4 + 4 + 8;

// The class record a save holds for the controller manager, or nothing.
std::optional<std::vector<uint8>> ControllerRecord(const tRecords& records)
{
    for (const auto& [key, bytes] : records)
        if (key.type == kControllerManagerClass)
            return bytes;
    return std::nullopt;
}
} // namespace

// A city whose controller manager is the real one, made by class ID through
// the automata module's director.
class ControlledCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mControllerClassJoined.emplace(VQMAutomataGetCOMDirector());
        cRecordingCityComponent::sMissing = {kControllerManagerClass};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Fairground"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mControllerClassJoined.reset();
    }
    cVQMAutomataControllerManager* Controllers()
    {
        return dynamic_cast<cVQMAutomataControllerManager*>(City()->GetAutomataControllerManager());
    }

    std::optional<cJoinedDirector> mControllerClassJoined;
};

TEST_F(ControlledCityTest, TheCitysControllerManagerSavesItsRecordAndReadsItBack)
{
    ASSERT_NE(Controllers(), nullptr) << "made by the automata director";
    const auto [first, second] = SaveLoadSave("Fairground");
    const std::optional<std::vector<uint8>> saved = ControllerRecord(first);
    ASSERT_TRUE(saved.has_value());
    ASSERT_GE(saved->size(), kEntryHeaderBytes + 2);
    EXPECT_EQ(saved->at(kEntryHeaderBytes) | saved->at(kEntryHeaderBytes + 1) << 8, 1) << "version 1";
    ASSERT_NE(Controllers(), nullptr) << "made again on opening";

    // References are numbered anew on the first reopen: the second and
    // third saves agree.
    const tRecords third = SaveLoadSave("Fairground").second;
    EXPECT_EQ(ControllerRecord(third), ControllerRecord(second));
}
