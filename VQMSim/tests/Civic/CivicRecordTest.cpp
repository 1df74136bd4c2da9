/*
 * Writes a civic building simulator to a save record, reads it into a second simulator and
 * compares the two. The record is read back whole, with patched bytes that must make the load
 * fail, and in a shorter form under a lower version byte. Loading restores what the record holds;
 * Init() then works out from the standing lots how many buildings exclude an ID and, for the
 * shorter record, which buildings have their income booked. Before Init() the loaded simulator
 * takes the place of mCivic, so that the fixture's helpers reach it.
 */
#include "VQMSim/tests/Civic/CivicFixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
constexpr Key kCivicRecordKey{0x7E0C0A41, 0, 0};
constexpr uint32 kCivicReward = 0x5B03;
constexpr uint32 kCivicExcludedID = 0x66;
constexpr uint32 kCivicIncomeType = 0x5B02;
constexpr int64 kCivicIncome = 40;
// The record: the version, then the excluded count and IDs.
constexpr size_t kCivicExcludedCountOffset = 2;
} // namespace

// Records written without a department: the simulator is not started.
class CivicRecordTest : public CivicTest
{
protected:
    void TearDown() override
    {
        // The vector gives up its references here; a node still in a simulator's list lives on
        // through the one Node() added.
        mNodes.clear();
        CivicTest::TearDown();
    }
    cIVQMOccupant* Node()
    {
        auto& node = mNodes.emplace_back(new cTestNode(kOccupantClass));
        cIVQMOccupant* occupant = static_cast<cIVQMOccupant*>(node.operator->());
        // This reference belongs to the simulator list the node is pushed on, apart from the one
        // mNodes holds. A node that is put on no list would keep it for good.
        occupant->AddRef();
        return occupant;
    }
    // One excluded ID, one status, a group building, two landmarks and an
    // income building.
    void Fill()
    {
        mCivic->mExcluded[kCivicExcludedID] = 1;
        cIVQMCivicBuildingSimulator::ConditionalBuildingStatus status;
        status.state = 2;
        status.count = 3;
        status.text = cJXString("reward");
        mCivic->UpdateConditionalBuildingStatus(kCivicReward, &status);
        mCivic->mGroupBuildings.push_back(Node());
        mCivic->mLandmarks.push_back(Node());
        mCivic->mLandmarks.push_back(Node());
        mCivic->mIncomeBuildings.push_back(Node());
    }
    std::string Save()
    {
        // The counter gives each save a file of its own, civic0.vqm, then civic1.vqm, so a patched
        // record is never loaded again by a later case.
        const std::string name = "civic" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kCivicRecordKey, *mCivic);
        return name;
    }
    bool Load(const std::string& name, cIHBSerializable& record)
    {
        return LoadRecord(name, kCivicRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, record);
    }

    std::vector<cJXAutoRefCount<cTestNode>> mNodes;
    int mSaves = 0;
};

TEST_F(CivicRecordTest, ARecordComesBackWholeAndTheExcludersAreCountedAgainAtStart)
{
    Fill();
    cTestCivicBuildingSimulator* loaded = NewSimulator();
    ASSERT_TRUE(Load(Save(), *loaded));
    EXPECT_TRUE(loaded->IsBuildingExcluded(kCivicExcludedID));
    const auto* status = loaded->GetConditionalBuildingStatus(kCivicReward);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->state, 2u);
    EXPECT_EQ(status->count, 3u);
    EXPECT_STREQ(status->text.Data(), "reward");
    EXPECT_EQ(loaded->mGroupBuildings.size(), 1u);
    EXPECT_EQ(loaded->GetLandmarkCount(), 2u);
    // One reference means that the list alone owns the loaded occupant: loading neither leaked a
    // reference nor left the list without one.
    for (cIVQMOccupant* landmark : loaded->mLandmarks)
        EXPECT_EQ(static_cast<cTestNode*>(landmark)->RefCount(), 1u);
    ASSERT_EQ(loaded->mIncomeBuildings.size(), 1u);
    EXPECT_EQ(static_cast<cTestNode*>(loaded->mIncomeBuildings.front())->RefCount(), 1u);

    // Two standing buildings exclude the ID: one of them may go.
    Drop(mCivic);
    mCivic = loaded;
    cCivicBuilding& first = Building(1);
    cCivicBuilding& second = Building(1);
    for (cCivicBuilding* building : {&first, &second})
    {
        building->Set(Civic::kPropExcludes, kCivicExcludedID);
        mLots.Add(*building);
    }
    // The record keeps the excluded IDs without their counts, so Init() has to count the two
    // buildings afresh. With a count left at 1, removing the first would already lift the
    // exclusion; with the two added to a loaded 1, the ID would stay excluded after both had gone.
    ASSERT_TRUE(mCivic->Init());
    Remove(first);
    EXPECT_TRUE(mCivic->IsBuildingExcluded(kCivicExcludedID));
    Remove(second);
    EXPECT_FALSE(mCivic->IsBuildingExcluded(kCivicExcludedID));
}

TEST_F(CivicRecordTest, ARecordThatDoesNotFitLeavesTheSimulatorAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // Copies byte by byte, since the offsets, such as 2 and 10, need not be aligned for a uint32.
    const auto put = [](std::string& bytes, size_t offset, uint32 value)
    { std::memcpy(bytes.data() + offset, &value, sizeof value); };
    // Fill() excludes one ID, so its four-byte count and four-byte ID put the status count at 2 +
    // 8 = 10. The text length patched below lies 11 bytes further on: the four of the status count
    // and seven of the first status. Excluding more IDs in Fill() would shift both.
    const size_t statusCountOffset = kCivicExcludedCountOffset + 8;
    const Case cases[] = {
        {"an older version", [](std::string& bytes) { bytes[0] = 5; }},
        {"a newer version", [](std::string& bytes) { bytes[0] = 8; }},
        {"more IDs than bytes",
         [&](std::string& bytes) { put(bytes, kCivicExcludedCountOffset, 0xFFFFFFFF); }},
        {"more statuses than bytes", [&](std::string& bytes) { put(bytes, statusCountOffset, 100000); }},
        {"a text longer than the record",
         [&](std::string& bytes) { put(bytes, statusCountOffset + 11, 5000); }},
        {"a cut record", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    Fill();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Saved anew for each case, so that the changes do not add up.
        const std::string name = Save();
        ASSERT_TRUE(Patch(name, kCivicRecordKey, [&](std::string& bytes) { c.change(bytes); }));
        cTestCivicBuildingSimulator* loaded = NewSimulator();
        // The state before the load differs from the record, one other ID and one landmark against
        // the record's two, so even a partly applied load would show.
        loaded->mExcluded[1] = 1;
        cIVQMOccupant* landmark = Node();
        loaded->mLandmarks.push_back(landmark);
        EXPECT_FALSE(Load(name, *loaded));
        EXPECT_EQ(loaded->mExcluded.size(), 1u);
        EXPECT_EQ(loaded->GetConditionalBuildingStatus(kCivicReward), nullptr);
        EXPECT_EQ(loaded->mLandmarks, (Civic::OccupantList{landmark}));
        loaded->Release();
    }
}

TEST_F(CivicRecordTest, ARecordWithoutTheBookedIncomeTakesItFromTheInhabitedLotsAtStart)
{
    // The older record ends before the booked list, here its empty count; a
    // group building gives the save an object.
    mCivic->mGroupBuildings.push_back(Node());
    const std::string name = Save();
    ASSERT_TRUE(Patch(name, kCivicRecordKey,
                      [](std::string& bytes)
                      {
                          // Version 6 is still read, where the test above has 5 refused.
                          bytes[0] = 6;
                          bytes.resize(bytes.size() - 4);
                      }));
    cTestCivicBuildingSimulator* loaded = NewSimulator();
    ASSERT_TRUE(Load(name, *loaded));
    Drop(mCivic);
    mCivic = loaded;
    cCivicBuilding& inhabited = Building(kCivicIncomeType);
    cCivicBuilding& vacant = Building(kCivicIncomeType);
    cCivicBuilding& building = Building(kCivicIncomeType);
    for (cCivicBuilding* each : {&inhabited, &vacant, &building})
        each->GiveItem(Civic::kDepartmentID, Civic::kIncomePurpose, kCivicIncome);
    mLots.Add(inhabited);
    mLots.Add(vacant).mState = cIVQMLot::kVacant;
    cCivicLot& constructing = mLots.Add(building);
    constructing.mState = cIVQMLot::kConstructing;
    ASSERT_TRUE(mCivic->Init());
    // The vacant lot counts as inhabited here, while the one under construction is left out and
    // may still book its income.
    EXPECT_EQ(mCivic->mIncomeBuildings, (Civic::OccupantList{&inhabited, &vacant}));

    // Their income stands in the loaded budget: only the new one is booked.
    for (cCivicLot* lot : {mLots.mLots[0].get(), mLots.mLots[1].get(), &constructing})
        Activate(*lot);
    cIVQMLineItem* line = Department(Civic::kDepartmentID)->GetLineItem(kCivicIncomeType);
    ASSERT_NE(line, nullptr);
    // One income of 40; booking all three again would give 120.
    EXPECT_EQ(line->GetIncome(), kCivicIncome);
}
