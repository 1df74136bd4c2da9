/*
 * Saves an automata manager with its automata into a package, reads it back into a fresh manager
 * and compares the two. The fixture owns the manager being saved and joins the director that lets
 * automata be made again on loading. Some tests change bytes of the saved record first, to imitate
 * other versions or damaged counts. Finishing a load takes two steps, reading the record and then
 * HandlePostCityInit, which drops marked automata and rebuilds counts that need it.
 */
#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
const Key kManagerKey{0x7E570010, 0, 1};
constexpr size_t kVersionBytes = 2;

// Holds one reference to a new manager for as long as the scope lasts, so it is released even when
// an assertion leaves the test early. Copying is forbidden because two holders would release the
// same reference twice.
struct ReadManager
{
    ReadManager() { manager->AddRef(); }
    ~ReadManager() { manager->Release(); }
    ReadManager(const ReadManager&) = delete;
    ReadManager& operator=(const ReadManager&) = delete;
    cTestAutomataManager* operator->() const { return manager; }
    cTestAutomataManager& operator*() const { return *manager; }

    cTestAutomataManager* manager = new cTestAutomataManager;
};

// Returns the x coordinates in the order the manager keeps its automata. Tests give their automata
// different x values and use them as names.
std::vector<float> Positions(const cVQMAutomataManager& manager)
{
    std::vector<float> xs;
    for (cIVQMAutomaton* automaton : manager.GetAutomata())
    {
        float position[3];
        automaton->GetPosition(position);
        xs.push_back(position[0]);
    }
    return xs;
}
} // namespace

// A manager saved with its automata into a package and read back.
class AutomataManagerRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The director joins after the base fixture is set up and leaves before that is torn down.
        // The optional makes this possible, since a plain member would be joined already at
        // construction.
        mJoined.emplace(&mDirector);
        mSaved->AddRef();
        mSaved->Init();
        mSaved->SetMaxCount(cVQMAutomataManager::kMaxCountLimit);
    }
    void TearDown() override
    {
        mSaved->Release();
        mJoined.reset();
        SaveTest::TearDown();
    }

    cIVQMAutomaton* Add(float x, uint32 flags = 0)
    {
        return mSaved->CreateAutomaton(cTestAutomataManager::kGroup, {x, 0.0f, 10.0f}, flags, {}, nullptr, 10,
                                       nullptr);
    }
    bool Load(cVQMAutomataManager& manager)
    {
        return LoadRecord("manager", kManagerKey, cVQMCOMSerializer::kCurrentSaveVersion, manager);
    }
    // The record begins with its version in two bytes, the low one first, so version 7 is written
    // as 7 and then 0.
    void SetVersion(uint16 version)
    {
        ASSERT_TRUE(Patch("manager", kManagerKey,
                          [&](std::string& bytes)
                          {
                              bytes[0] = char(version & 0xFF);
                              bytes[1] = char(version >> 8);
                          }));
    }

    cAutomatonWorld mWorld;
    cRegisteredAutomatonDirector mDirector;
    std::optional<cJoinedDirector> mJoined;
    cTestAutomataManager* mSaved = new cTestAutomataManager;
};

TEST_F(AutomataManagerRecord, AnEmptyManagerWritesSixteenBytes)
{
    SaveRecord("manager", kManagerKey, *mSaved);
    // Version, limit and two single bytes take 2 + 4 + 1 + 1 = 8 bytes, and the count of automata
    // takes 4 more. The last 4 are what remains for the empty group counts.
    EXPECT_EQ(Records("manager")[kManagerKey].size(), 16u);
}

TEST_F(AutomataManagerRecord, RoundTripKeepsLimitsFlagsAutomataInOrderAndCounts)
{
    // The x values are deliberately unsorted, so a load that reordered the automata would be
    // noticed.
    Add(30.0f);
    Add(10.0f, cVQMAutomaton::kFlagDropAfterLoad);
    Add(20.0f);
    mSaved->SetMaxCount(250);
    mSaved->Activate(false);
    mSaved->GroupCounts() = {{0x10, 3}, {0x20, 5}};
    SaveRecord("manager", kManagerKey, *mSaved);

    ReadManager loaded;
    ASSERT_TRUE(Load(*loaded));
    EXPECT_EQ(loaded->GetMaxCount(), 250);
    EXPECT_FALSE(loaded->IsActive());
    EXPECT_EQ(loaded->GetAutomataCount(), 3u);
    EXPECT_EQ(Positions(*loaded), (std::vector<float>{30.0f, 10.0f, 20.0f}));
    EXPECT_EQ(loaded->GroupCounts(), (std::unordered_map<uint32, uint32>{{0x10, 3}, {0x20, 5}}));

    // Automata marked to go after loading do not survive the city's start.
    loaded->HandlePostCityInit();
    EXPECT_EQ(loaded->GetAutomataCount(), 2u);
    EXPECT_EQ(Positions(*loaded), (std::vector<float>{30.0f, 20.0f}));
}

TEST_F(AutomataManagerRecord, OlderCountsAreRebuiltAndNewerVersionsRefused)
{
    mSaved->GroupCounts() = {{0x10, 3}};
    SaveRecord("manager", kManagerKey, *mSaved);
    const struct
    {
        uint16 version;
        bool read;
        bool recount;
        uint32 countAfterStart;
    } cases[] = {{4, true, true, 0}, {5, true, true, 0}, {6, true, false, 3}, {7, false, false, 0}};
    for (const auto& c : cases)
    {
        SetVersion(c.version);
        ReadManager loaded;
        // A value the record does not hold, so a refused read that had already changed the limit
        // would show.
        loaded->SetMaxCount(42);
        ASSERT_EQ(ReadPlainRecord("manager", kManagerKey, *loaded), c.read) << c.version;
        EXPECT_EQ(loaded->IsRecountNeeded(), c.recount) << c.version;
        if (!c.read)
        {
            EXPECT_EQ(loaded->GetMaxCount(), 42) << "a refused record leaves the manager as it was";
            continue;
        }
        // Version 5 still reads the stored 3, which lasts only until the recount.
        if (c.version == 5)
        {
            EXPECT_EQ(loaded->GroupCounts()[0x10], 3u);
        }
        // Indexing creates an entry of 0 if the group has none and leaves an existing count alone,
        // so each version reaches the start with an entry for 0x10.
        loaded->GroupCounts()[0x10];
        loaded->HandlePostCityInit();
        EXPECT_EQ(loaded->GroupCounts()[0x10], c.countAfterStart) << c.version;
    }
}

TEST_F(AutomataManagerRecord, CountsBeyondTheRecordAreRefused)
{
    Add(30.0f);
    SaveRecord("manager", kManagerKey, *mSaved);
    // The offset of the automata count, 2 + 4 + 1 + 1 = 8. Filling its four bytes with 0xFF claims
    // 4294967295 automata in a record that holds one, and the read must fail without altering the
    // manager.
    const size_t countAt = kVersionBytes + 4 + 1 + 1;
    ASSERT_TRUE(Patch("manager", kManagerKey,
                      [&](std::string& bytes)
                      {
                          for (size_t i = 0; i < 4; ++i)
                              bytes[countAt + i] = char(0xFF);
                      }));
    ReadManager loaded;
    loaded->SetMaxCount(42);
    EXPECT_FALSE(Load(*loaded));
    EXPECT_EQ(loaded->GetMaxCount(), 42);
    EXPECT_EQ(loaded->GetAutomataCount(), 0u);
}

TEST_F(AutomataManagerRecord, NoObjectReferencesAreLeftOutOfTheCount)
{
    Add(30.0f);
    SaveRecord("manager", kManagerKey, *mSaved);
    // A second, empty reference ahead of the automaton's.
    const size_t countAt = kVersionBytes + 4 + 1 + 1;
    ASSERT_TRUE(Patch("manager", kManagerKey,
                      [&](std::string& bytes)
                      {
                          // The count is stored low byte first, so changing this one byte turns 1
                          // into 2. The zeros go in right behind the four count bytes, which puts
                          // the empty reference first and the real one second.
                          bytes[countAt] = 2;
                          bytes.insert(countAt + 4, std::string(8, '\0'));
                      }));
    ReadManager loaded;
    ASSERT_TRUE(Load(*loaded));
    EXPECT_EQ(loaded->GetAutomataCount(), 1u);
    EXPECT_EQ(Positions(*loaded), std::vector<float>{30.0f});
    loaded->HandlePostCityInit();
    EXPECT_EQ(loaded->GetAutomataCount(), 1u);
}
