/*
 * Saves a city that holds one automaton, opens it again and checks that the automaton kept its
 * position, state, timeout and priority. The directors are joined before the city is made, so that
 * the class IDs it asks for already have makers. The saved records are then inspected for their
 * version numbers, and a further round trip must give the same bytes.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Fixtures/TestAutomataManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr uint32 kAircraftManagerClass = 0xC98F9D4A;
constexpr uint32 kSavedComponentGroup = 0x299B2D1B;
constexpr const char* kCityName = "Airfield";

// A base automata manager in the aircraft manager's row, saved and read
// back as the base manager class.
class cBaseManagerDirector : public cJXCOMDllDirector
{
public:
    cBaseManagerDirector()
    {
        // Both IDs lead to the same class: the city asks for the aircraft manager's ID, while the
        // saved record is filed under cVQMAutomataManager::kCLSID.
        for (uint32 classID : {kAircraftManagerClass, cVQMAutomataManager::kCLSID})
            AddCls(classID,
                   []() -> cIHBUnknown*
                   { return static_cast<cIVQMAutomataManager*>(new cTestAutomataManager); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CB2; }
};

// A class's record holds each of its objects as the entry's size, check
// sum and 64-bit identity, then the object's own record, version first.
constexpr size_t kObjectEntryHeader = 4 + 4 + 8;

// Reads the two version bytes low byte first, so 06 00 gives 6. A record under 18 bytes gives 0,
// which matches neither version the test expects.
uint16 FirstObjectVersion(const std::vector<uint8>& classRecord)
{
    if (classRecord.size() < kObjectEntryHeader + 2)
        return 0;
    return uint16(classRecord[kObjectEntryHeader] | classRecord[kObjectEntryHeader + 1] << 8);
}
} // namespace

// A city whose aircraft manager is a base manager making registered automata.
class AutomataCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        mManagersJoined.emplace(&mManagers);
        mAutomataJoined.emplace(&mAutomata);
        cRecordingCityComponent::sMissing = {kAircraftManagerClass};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString(kCityName));
        City()->SetEstablished(true);
    }
    // The city goes first, while the directors that made its parts are still joined. sMissing is
    // static and would otherwise carry over into the next test.
    void TearDown() override
    {
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mAutomataJoined.reset();
        mManagersJoined.reset();
    }
    // Null when the city's manager is of another class. Ask again after a reload instead of
    // keeping the earlier pointer.
    cTestAutomataManager* Manager()
    {
        return dynamic_cast<cTestAutomataManager*>(City()->GetAircraftManager());
    }

    // The directors are declared before the joins that point at them, so they are destroyed after
    // them.
    cBaseManagerDirector mManagers;
    cRegisteredAutomatonDirector mAutomata;
    std::optional<cJoinedDirector> mManagersJoined;
    std::optional<cJoinedDirector> mAutomataJoined;
};

TEST_F(AutomataCityTest, AnAutomatonComesBackWithTheCityWhereItStoodInItsState)
{
    ASSERT_NE(Manager(), nullptr) << "made by class";
    cIVQMAutomaton* made = Manager()->CreateAutomaton(cTestAutomataManager::kGroup, {300.0f, 0.0f, 200.0f}, 0,
                                                      {}, nullptr, 100, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->PushState(tAutomataState::kTypeRandomWalk, nullptr, 2500.0f, false, 0, 0, nullptr));
    float before[3] = {};
    made->GetPosition(before);

    const auto [first, second] = SaveLoadSave(kCityName);

    cTestAutomataManager* reloaded = Manager();
    ASSERT_NE(reloaded, nullptr);
    ASSERT_EQ(reloaded->GetAutomata().size(), 1u);
    cIVQMAutomaton* back = reloaded->GetAutomata().front();
    float after[3] = {};
    back->GetPosition(after);
    EXPECT_EQ(std::vector<float>(after, after + 3), std::vector<float>(before, before + 3));
    ASSERT_NE(back->GetState(), nullptr);
    EXPECT_EQ(back->GetState()->type, tAutomataState::kTypeRandomWalk);
    EXPECT_FLOAT_EQ(back->GetState()->timeout, 2500.0f);
    EXPECT_EQ(back->GetPriority(), 100);

    const cHBPersistResourceKey managerKey{cVQMAutomataManager::kCLSID, kSavedComponentGroup, 0};
    ASSERT_TRUE(first.contains(managerKey));
    EXPECT_EQ(FirstObjectVersion(first.at(managerKey)), 6);
    std::vector<uint16> automatonVersions;
    // The automaton's group in the key is left open, so its record is found by type alone; the
    // one-element vector also proves that there is just one.
    for (const auto& [key, bytes] : first)
        if (key.type == cRegisteredAutomaton::kCLSID)
            automatonVersions.push_back(FirstObjectVersion(bytes));
    EXPECT_EQ(automatonVersions, std::vector<uint16>{8});
    EXPECT_EQ(SaveLoadSave(kCityName).second, second) << "saved alike once reopened";
}
