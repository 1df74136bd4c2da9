/*
 * Writes a filled simulator to a record, reads it into a second one and compares the two, then
 * checks that damaged records are refused. mSimulator is the source and mLoaded the target: Save
 * writes a file, Patch may change its bytes, and Load reads it back. Reading and Init are separate
 * steps, and it is Init that fits the loaded grids to the current city.
 */
#include "VQMSim/tests/Flammability/FlammabilityFixture.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kFlammabilityRecordKey{0x7E0D3201, 0, 0};
constexpr uint32 kFlammabilitySaveVersion = 66;
// The record's tail: the factor, the average, the hotspot count and the
// hotspots of twelve bytes each.
constexpr size_t kFlammabilityTailBytes = 4 + 1 + 4;
// Three numbers of four bytes: x, z and the member count.
constexpr size_t kHotspotBytes = 12;
} // namespace

// The flammability simulator saved through a save segment with its grids,
// and read back whole or changed.
class FlammabilityRecord : public FlammabilityTest
{
protected:
    void SetUp() override
    {
        FlammabilityTest::SetUp();
        Start();
        // Made but not initialised, because the tests that use its grids load the record first and
        // call Init after.
        mLoaded = NewSimulator();
    }
    void TearDown() override
    {
        // The second simulator goes while the base fixture's city and services are still up.
        Drop(mLoaded);
        FlammabilityTest::TearDown();
    }
    std::string Save(const cIHBSerializable& simulator)
    {
        // The counter gives each save its own file, so the first record can still be read once the
        // second is written.
        const std::string name = "flammability" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kFlammabilityRecordKey, simulator);
        return name;
    }
    std::string Bytes(const std::string& name) { return Records(name)[kFlammabilityRecordKey]; }
    bool Load(const std::string& name)
    {
        return LoadRecord(name, kFlammabilityRecordKey, kFlammabilitySaveVersion, *mLoaded);
    }
    bool LoadChanged(const std::function<void(std::string&)>& change)
    {
        // Saves afresh for each change, so the changes do not add up. A patch that fails is
        // reported on its own and not mistaken for a refused load.
        const std::string name = Save(*mSimulator);
        EXPECT_TRUE(Patch(name, kFlammabilityRecordKey, change));
        return Load(name);
    }
    void Fill()
    {
        // The two grids get different values in the same cell, so a mix-up between them would
        // show. The larger hotspot stands second, so picking by size differs from picking the
        // first.
        mSimulator->mpRawFlammabilityGrid->SetTractValue(3, 4, 120);
        mSimulator->mpFlammabilityGrid->SetTractValue(3, 4, 132);
        mSimulator->mfFlammabilityFactor = 1.1f;
        mSimulator->mnAverageFlammability = 42;
        mSimulator->mHotspots = {{3, 4, 17}, {20, 21, 30}};
    }

    cTestFlammabilitySimulator* mLoaded = nullptr;
    int mSaves = 0;
};

TEST_F(FlammabilityRecord, ARecordReadsBackWholeAndWritesTheSameBytesAgain)
{
    Fill();
    const std::string first = Save(*mSimulator);
    ASSERT_TRUE(Load(first));
    const std::string second = Save(*mLoaded);
    // Comparing bytes also covers whatever the checks below do not name.
    EXPECT_EQ(Bytes(second), Bytes(first));

    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->Raw(3, 4), 120);
    EXPECT_EQ(mLoaded->Published(3, 4), 132);
    EXPECT_EQ(mLoaded->mpFlammabilityGrid->GetInstanceID(), cFlammability::kGridInstance);
    EXPECT_EQ(mLoaded->mpRawFlammabilityGrid->GetInstanceID(), cFlammability::kRawGridInstance);
    EXPECT_FLOAT_EQ(mLoaded->mfFlammabilityFactor, 1.1f);
    EXPECT_EQ(mLoaded->GetAverageFlammability(), 42);
    EXPECT_EQ(mLoaded->mHotspots, (std::list<cFlammability::tHotspot>{{3, 4, 17}, {20, 21, 30}}));
    // The most members win.
    int32 x = 0, z = 0;
    // A hotspot is reported only where the published value is above zero, and the record holds 0
    // at this cell.
    mLoaded->mpFlammabilityGrid->SetTractValue(20, 21, 9);
    EXPECT_TRUE(mLoaded->GetFlammabilityHotspot(nullptr, &x, &z));
    EXPECT_EQ(std::pair(x, z), std::pair(20, 21));
}

TEST_F(FlammabilityRecord,
       RecordsOfOtherVersionsOrWithMoreHotspotsThanBytesAreRefusedLeavingTheSimulatorAsItWas)
{
    Fill();
    // These values differ from those Fill saves, so a load that fails halfway and leaves something
    // behind would show.
    mLoaded->mHotspots = {{1, 1, 1}};
    mLoaded->mnAverageFlammability = 7;
    // The first two changes overwrite the record's first byte. The last one cuts the record after
    // two of the factor's four bytes, so reading runs out in the middle of a field.
    const std::function<void(std::string&)> changes[] = {
        [](std::string& bytes) { bytes[0] = 1; },
        [](std::string& bytes) { bytes[0] = 3; },
        [](std::string& bytes)
        {
            // The count sits just ahead of the two hotspots, 2 * 12 + 4 = 28 bytes from the end.
            // Three hotspots need 36 bytes where 24 are left.
            const uint32 count = 3;
            std::memcpy(bytes.data() + bytes.size() - 2 * kHotspotBytes - 4, &count, 4);
        },
        [](std::string& bytes)
        {
            // Times twelve bytes this is 0x300000000, whose low 32 bits are zero. A size check
            // done in 32 bits would let it through.
            const uint32 count = 0x40000000;
            std::memcpy(bytes.data() + bytes.size() - 2 * kHotspotBytes - 4, &count, 4);
        },
        [](std::string& bytes)
        { bytes.resize(bytes.size() - 2 * kHotspotBytes - kFlammabilityTailBytes + 2); },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        EXPECT_FALSE(LoadChanged(changes[i])) << "change " << i;
        EXPECT_EQ(mLoaded->mHotspots, (std::list<cFlammability::tHotspot>{{1, 1, 1}})) << "change " << i;
        EXPECT_EQ(mLoaded->GetAverageFlammability(), 7) << "change " << i;
    }
}

TEST_F(FlammabilityRecord, GridsOfAnotherCityGiveWayToEmptyOnesInInit)
{
    Fill();
    const std::string saved = Save(*mSimulator);
    ASSERT_TRUE(Load(saved));
    // The record was read with grids of 32 cells a side, so Init now meets a city they do not fit
    // and has to make new ones of 64.
    Resize(64);
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->mpFlammabilityGrid->GetTractCountX(), 64);
    EXPECT_EQ(mLoaded->mpRawFlammabilityGrid->GetTractCountZ(), 64);
    EXPECT_EQ(mLoaded->Raw(3, 4), 0);
    EXPECT_EQ(mLoaded->Published(3, 4), 0);
    // Hotspots outside the grids are never reported.
    mLoaded->mHotspots = {{100, 100, 50}};
    EXPECT_FALSE(mLoaded->GetFlammabilityHotspot(nullptr, nullptr, nullptr));
}
