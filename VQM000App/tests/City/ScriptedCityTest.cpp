#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr uint32 kScriptSystemClass = cVQMAutomataScriptSystem::kCLSID;
// A class record's entry: its size, a CRC and the 64-bit object ID before
// the object's own record.
constexpr size_t kScriptEntryHeaderBytes = 4 + 4 + 8;

// Returns a copy of the first record of the class. No value means that there is no such record,
// which differs from one without bytes.
std::optional<std::vector<uint8>> ScriptSystemRecord(const tRecords& records)
{
    for (const auto& [key, bytes] : records)
        if (key.type == kScriptSystemClass)
            return bytes;
    return std::nullopt;
}
} // namespace

// A city whose automata script system is the real one, made by class ID
// through the automata module's director.
class ScriptedCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mScriptClassJoined.emplace(VQMAutomataGetCOMDirector());
        cRecordingCityComponent::sMissing = {kScriptSystemClass};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Scriptville"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        // The base goes first, while the director is still joined. The set is static, so it has to
        // be emptied for later tests.
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mScriptClassJoined.reset();
    }
    cIVQMAutomataScriptSystem* Scripts() { return City()->GetAutomataScriptSystem(); }

    // Optional, so that the join lasts from SetUp to TearDown and not for the fixture's whole
    // life.
    std::optional<cJoinedDirector> mScriptClassJoined;
};

TEST_F(ScriptedCityTest, TheCitysScriptSystemKeepsTheDefaultGroupsAndSavesOnlyItsVersion)
{
    ASSERT_NE(dynamic_cast<cVQMAutomataScriptSystem*>(Scripts()), nullptr) << "made by the automata director";
    ASSERT_NE(Scripts()->GetAutomataGroup(cJXString("vehicle")), nullptr);
    const auto [first, second] = SaveLoadSave("Scriptville");
    const std::optional<std::vector<uint8>> saved = ScriptSystemRecord(first);
    ASSERT_TRUE(saved.has_value());
    // The record is compared with its own first 18 bytes, 16 of header and 2 of version, so it is
    // equal only if nothing follows.
    EXPECT_EQ(*saved, (std::vector<uint8>(saved->begin(), saved->begin() + kScriptEntryHeaderBytes + 2)))
        << "nothing after the version";
    // The low byte comes first: 1 and 0 give 1 | 0 << 8, which is 1.
    EXPECT_EQ(saved->at(kScriptEntryHeaderBytes) | saved->at(kScriptEntryHeaderBytes + 1) << 8, 1);
    ASSERT_NE(Scripts(), nullptr) << "made again on opening";
    EXPECT_EQ(Scripts()->GetAutomataGroup(0x4001), Scripts()->GetAutomataGroup(cJXString("pedestrian")));
    // Rules out that the two lookups above agree merely because both found null.
    EXPECT_NE(Scripts()->GetAutomataGroup(0x4001), nullptr);
}
