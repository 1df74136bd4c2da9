/*
 * Checks the aura simulator's saved record by writing it, reading it into a second simulator, and
 * comparing fields and bytes. Changed copies of the record stand for older, foreign and damaged
 * ones: the older one must load and rebuild its landmark grids, the others must be refused without
 * a trace. The byte offsets follow from the record's layout: version, seven grid references,
 * departments, then a fixed tail and the clusters.
 */
#include "VQMSim/tests/Aura/AuraFixture.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kAuraRecordKey{0x7E0D3301, 0, 0};
constexpr uint32 kAuraSaveVersion = 66;
constexpr uint32 kLandmarkDepartment = 0x77;
// After the grids: reserved, rating, best and worst, the cluster count.
constexpr size_t kAuraTailBytes = 4 + 4 + 10 + 10 + 4;

// The aura simulator saved through a save segment with its grids, and read
// back whole or changed.
class AuraRecord : public AuraTest
{
protected:
    void SetUp() override
    {
        AuraTest::SetUp();
        Start();
        // The second simulator is left without Init, because a record is loaded first and Init has
        // to keep what it brought.
        mLoaded = NewSimulator();
        mLandmark.SetPair(cAura::kPropLandmarkEffect, {60, 8});
        // The budget finds a landmark's department by this address, so the entry must name the
        // very holder the occupant returns.
        mBudget.mLandmarkDepartments[&mLandmark.mProperties] = kLandmarkDepartment;
    }
    void TearDown() override
    {
        Drop(mLoaded);
        AuraTest::TearDown();
    }
    std::string Save(const cIHBSerializable& simulator)
    {
        // The counter gives each save its own file, aura0.vqm and then aura1.vqm, so a second save
        // does not replace the first one being compared.
        const std::string name = "aura" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kAuraRecordKey, simulator);
        return name;
    }
    std::string Bytes(const std::string& name) { return Records(name)[kAuraRecordKey]; }
    bool Load(const std::string& name)
    {
        return LoadRecord(name, kAuraRecordKey, kAuraSaveVersion, *mLoaded);
    }
    bool LoadChanged(const std::function<void(std::string&)>& change)
    {
        // The record is written whole and changed afterwards, so a failed load is due to the
        // change and not to the way it was saved.
        const std::string name = Save(*mSimulator);
        EXPECT_TRUE(Patch(name, kAuraRecordKey, change));
        return Load(name);
    }
    // The size of one grid reference, from a record without department
    // grids or clusters.
    size_t ReferenceBytes(const std::string& bytes) const
    {
        // Two version bytes, the four-byte department count and the 32-byte tail make 38. If a
        // reference took 8 bytes, the record would have 94, and (94 - 38) / 7 gives 8 again.
        return (bytes.size() - 2 - 4 - kAuraTailBytes) / 7;
    }
    void Fill()
    {
        // The seven grids get seven different values, so two grids swapped in the record would
        // fail the comparison.
        mSimulator->GetAuraGrid()->SetTractValue(3, 4, 12);
        mSimulator->mpSmoothedGrid->SetTractValue(3, 4, 10);
        mSimulator->GetTransientAuraGrid()->SetTractValue(1, 1, 5);
        mSimulator->mpParkEffectGrid->SetTractValue(0, 0, 40);
        mSimulator->GetParkMap()->SetTractValue(0, 0, 20);
        mSimulator->mpBuildingEffectGrid->SetTractValue(2, 2, -7);
        mSimulator->GetLandmarkMap()->SetTractValue(3, 3, 30);
        // The message carries a void pointer, so the occupant is cast to its interface first; the
        // address of the derived object need not be the same.
        Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&mLandmark));
        mSimulator->mnMayorRating = 25;
        mSimulator->mBestCell = {14, 18};
        mSimulator->mnBestValue = 12;
        mSimulator->mWorstCell = {2, 6};
        mSimulator->mnWorstValue = -3;
        mSimulator->mHotspotClusters = {{3, 4, 17}, {20, 21, 30}};
    }

    cAuraOccupant mLandmark{cIVQMOccupant::kTypeBuilding, 200.0f, 200.0f};
    cTestAuraSimulator* mLoaded = nullptr;
    int mSaves = 0;
};

TEST_F(AuraRecord, ARecordReadsBackWholeAndWritesTheSameBytesAgain)
{
    Fill();
    const std::string first = Save(*mSimulator);
    ASSERT_TRUE(Load(first));
    const std::string second = Save(*mLoaded);
    // Compared before Init, so the second record shows what loading alone restored.
    EXPECT_EQ(Bytes(second), Bytes(first));

    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->GetAuraValue(12, 17), 12);
    EXPECT_EQ(mLoaded->mpSmoothedGrid->GetTractValue(3, 4), 10);
    EXPECT_EQ(mLoaded->GetTransientAuraGrid()->GetTractValue(1, 1), 5);
    EXPECT_EQ(mLoaded->mpParkEffectGrid->GetTractValue(0, 0), 40);
    EXPECT_EQ(mLoaded->GetParkMap()->GetTractValue(0, 0), 20);
    EXPECT_EQ(mLoaded->mpBuildingEffectGrid->GetTractValue(2, 2), -7);
    EXPECT_EQ(mLoaded->GetLandmarkMap()->GetTractValue(3, 3), 30);
    ASSERT_EQ(mLoaded->mLandmarkDepartmentGrids.size(), 1u);
    // The landmark at 200 metres stands in cell 12, and 12 / 4 gives tract 3. The 60 is the first
    // value of its effect pair.
    EXPECT_EQ(mLoaded->mLandmarkDepartmentGrids[kLandmarkDepartment]->GetTractValue(3, 3), 60);
    EXPECT_EQ(mLoaded->GetMayorRating(), 25);
    VQMPoint<int> cell;
    EXPECT_EQ(mLoaded->GetMaxMayorRating(cell), 12);
    EXPECT_EQ(std::pair(cell.x, cell.z), std::pair(14, 18));
    EXPECT_EQ(mLoaded->GetMinMayorRating(cell), -3);
    EXPECT_EQ(std::pair(cell.x, cell.z), std::pair(2, 6));
    EXPECT_EQ(mLoaded->mHotspotClusters, (std::list<cAura::tHotspot>{{3, 4, 17}, {20, 21, 30}}));
    EXPECT_FALSE(mLoaded->mbRebuildLandmarks);
}

TEST_F(AuraRecord, AnOlderRecordRebuildsTheLandmarkGridsFromTheBuildingsAfterCityInit)
{
    // No insertion message is sent for the landmark, so the record holds no department grids, as
    // ReferenceBytes requires.
    mSimulator->GetLandmarkMap()->SetTractValue(3, 3, 30);
    cAuraBuilding building(&mLandmark);
    // The rebuild finds landmarks through the lots' buildings, so the occupant needs a lot on its
    // cell: 200 / 16 gives 12.
    mLots.Add({12, 12, 12, 12}, &building, {});
    // The department grids of a newer record give way to the single grid of
    // an older one: here, the landmark map's own reference again.
    ASSERT_TRUE(LoadChanged(
        [this](std::string& bytes)
        {
            const size_t reference = ReferenceBytes(bytes);
            bytes[0] = 8;
            // The four-byte department count lies after seven references and gives way to a copy
            // of the seventh, the landmark map's. With 8-byte references, bytes 50 to 57 are
            // copied to offset 58.
            bytes.replace(2 + 7 * reference, 4, bytes.substr(2 + 6 * reference, reference));
        }));
    EXPECT_TRUE(mLoaded->mbRebuildLandmarks);
    EXPECT_TRUE(mLoaded->mLandmarkDepartmentGrids.empty());
    ASSERT_TRUE(mLoaded->Init());
    // Send speaks to mSimulator, so the loaded simulator takes its place for one message and is
    // then put back.
    std::swap(mSimulator, mLoaded);
    Send(cVQMSimulator::kMsgCityInitialized);
    std::swap(mSimulator, mLoaded);
    ASSERT_EQ(mLoaded->mLandmarkDepartmentGrids.size(), 1u);
    EXPECT_EQ(mLoaded->mLandmarkDepartmentGrids[kLandmarkDepartment]->GetTractValue(3, 3), 60);
    // The single map keeps the 30 from the record, although the department's grid was rebuilt with
    // 60.
    EXPECT_EQ(mLoaded->GetLandmarkMap()->GetTractValue(3, 3), 30);
    EXPECT_FALSE(mLoaded->mbRebuildLandmarks);
}

TEST_F(AuraRecord, RecordsOfOtherVersionsCountsPastTheEndOrDepartmentsOutOfOrderAreRefused)
{
    Fill();
    cAuraOccupant second(cIVQMOccupant::kTypeBuilding, 100.0f, 100.0f);
    second.SetPair(cAura::kPropLandmarkEffect, {10, 4});
    // A second department, with an ID above 0x77, gives the record two entries whose order can be
    // broken.
    mBudget.mLandmarkDepartments[&second.mProperties] = 0x99;
    Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&second));
    const std::string saved = Bytes(Save(*mSimulator));
    // Nine references now: the seven grids and one for each department, whose four-byte ID comes
    // before it. Two clusters of 12 bytes end the record.
    const size_t reference = (saved.size() - 2 - 4 - 2 * 4 - kAuraTailBytes - 2 * 12) / 9;
    const size_t departments = 2 + 7 * reference;
    // The cluster count is the four bytes just before the two clusters.
    const size_t clusters = saved.size() - 2 * 12 - 4;
    // Filling a count with 0x7F makes it 2139062143, far more than the record can hold. The order
    // is broken through the low byte of the first department's ID, which turns 0x77 into 0xAA,
    // above the 0x99 that follows.
    const struct
    {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"version 7", [](std::string& bytes) { bytes[0] = 7; }},
        {"version 10", [](std::string& bytes) { bytes[0] = 10; }},
        {"departments past the end", [&](std::string& bytes) { std::memset(&bytes[departments], 0x7F, 4); }},
        {"clusters past the end", [&](std::string& bytes) { std::memset(&bytes[clusters], 0x7F, 4); }},
        {"departments out of order", [&](std::string& bytes) { bytes[departments + 4] = char(0xAA); }},
        {"a cluster cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 2); }},
    };
    for (const auto& test : cases)
    {
        // The record holds a rating of 25, so a 5 that survives shows that the refused load did
        // not leave part of the record behind. It is set anew for each case, as all share one
        // simulator.
        mLoaded->mnMayorRating = 5;
        EXPECT_FALSE(LoadChanged(test.change)) << test.what;
        EXPECT_EQ(mLoaded->GetMayorRating(), 5) << test.what;
        EXPECT_EQ(mLoaded->GetAuraGrid(), nullptr) << test.what;
    }
}
} // namespace
