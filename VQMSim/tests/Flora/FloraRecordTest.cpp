/*
 * Checks that the flora simulator keeps its state across a save and a reopen. The fixture's
 * running simulator is saved to a package file, and the raw record bytes are read back and in some
 * tests patched at fixed offsets. The bytes then go through a second file into a simulator that
 * was not started, so loading and Init can be checked apart. The last two tests instead carry
 * single plants through a package into an emptied city.
 */
#include "VQMSim/tests/Flora/FloraFixture.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kFloraRecordKey{cVQMFloraSimulator::kCLSID, 0, 1};
// The city's cell counts follow the version, four switches and two sizes.
constexpr size_t kFloraCellCountOffset = 2 + 4 + 2 * 4;
constexpr size_t kFloraCityWidthOffset = 2 + 4;

class FloraRecordTest : public FloraTest
{
protected:
    void TearDown() override
    {
        Drop(mLoaded);
        std::filesystem::remove_all(mFolder);
        FloraTest::TearDown();
    }
    // The record's bytes as the save stream holds them.
    std::vector<uint8> Saved(const cTestFloraSimulator& simulator)
    {
        // Load writes into the same folder without creating it, so a test calls Saved first.
        std::filesystem::create_directories(mFolder);
        const std::string path = (mFolder / "first.vqm").string();
        SaveRecordPackage(simulator, kFloraRecordKey, path);
        auto segment = OpenRecordPackage(path, false);
        std::vector<uint8> bytes(segment->GetRecordSize(kFloraRecordKey));
        uint32 size = uint32(bytes.size());
        segment->ReadRecord(kFloraRecordKey, bytes.data(), size);
        segment->Close();
        return bytes;
    }
    // Whether a simulator not yet started reads the bytes as its record.
    bool Load(cTestFloraSimulator& simulator, std::vector<uint8> bytes)
    {
        const std::string path = (mFolder / "second.vqm").string();
        std::filesystem::remove(path);
        auto segment = OpenRecordPackage(path, true);
        EXPECT_TRUE(segment->WriteRecord(kFloraRecordKey, bytes.data(), uint32(bytes.size())));
        segment->Close();
        return LoadRecordPackage(simulator, kFloraRecordKey, path, false);
    }
    cTestFloraSimulator* Unstarted()
    {
        // One loaded simulator exists at a time. The fixture keeps its reference, so a caller must
        // not release the pointer or use one from an earlier call.
        Drop(mLoaded);
        mLoaded = new cTestFloraSimulator();
        mLoaded->AddRef();
        return mLoaded;
    }
    // T is named at the call because it sets how many bytes change: a uint16 at offset 0 touches
    // bytes 0 and 1 only. The copy has no bounds check.
    template <class T> static void Put(std::vector<uint8>& bytes, size_t offset, T value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }

    // The process ID keeps test processes that run side by side out of each other's files.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("flora-record-" + std::to_string(getpid()));
    cTestFloraSimulator* mLoaded = nullptr;
};

TEST_F(FloraRecordTest, ARecordRoundTripsByteForByte)
{
    auto& state = mSimulator->mState;
    Cheat("Flora off");
    Cheat("Flora preserve");
    Cheat("Flora propogation");
    Month(77);
    // These values and one draw move the state off its starting point, so a field that loading
    // skips would show.
    state.mfDayAccumulator = 0.5f;
    state.mfRemovalBudget = 2.5f;
    state.mRandom.RandomUint32Uniform();
    const std::vector<uint8> first = Saved(*mSimulator);
    // The version, the fields and an empty burnt list.
    EXPECT_EQ(first[0], 2);
    EXPECT_EQ(first[1], 0);

    ASSERT_TRUE(Load(*Unstarted(), first));
    EXPECT_EQ(Saved(*mLoaded), first);
    EXPECT_FALSE(mLoaded->mState.mbFloraEnabled);
    EXPECT_TRUE(mLoaded->mState.mbPreserveOnTerrainChange);
    EXPECT_TRUE(mLoaded->mState.mbPropagationInEstablishedCities);
    EXPECT_EQ(mLoaded->mState.mnMonthDayNumber, 77u);
    EXPECT_EQ(mLoaded->mState.mfRemovalBudget, 2.5f);
    // Equal next draws show that the generator's position was restored. The draw advances both
    // generators, so it comes after the byte comparison.
    EXPECT_EQ(mLoaded->mState.mRandom.RandomUint32Uniform(), state.mRandom.RandomUint32Uniform());
}

TEST_F(FloraRecordTest, ARecordOfAnotherVersionOrNotWholeLeavesTheSimulatorAsItWas)
{
    const std::vector<uint8> good = Saved(*mSimulator);
    cTestFloraSimulator* loaded = Unstarted();
    loaded->mState.mnMonthDayNumber = 5;
    const std::vector<uint8> before = Saved(*loaded);

    // Each case alters one thing in a fresh copy of a good record, so a refusal has one cause.
    const auto changed = [&](auto change)
    {
        std::vector<uint8> bytes = good;
        change(bytes);
        return bytes;
    };
    // Version 2 is the accepted one, so 1 and 3 sit on either side of it. Then come a record one
    // byte short, one that ends at byte 14 just before the cell counts, and cell counts and sizes
    // out of range.
    const std::vector<std::vector<uint8>> refused = {
        changed([](auto& bytes) { Put<uint16>(bytes, 0, 1); }),
        changed([](auto& bytes) { Put<uint16>(bytes, 0, 3); }),
        changed([](auto& bytes) { bytes.resize(bytes.size() - 1); }),
        changed([](auto& bytes) { bytes.resize(kFloraCellCountOffset); }),
        changed([](auto& bytes) { Put<int32>(bytes, kFloraCellCountOffset, 0); }),
        changed([](auto& bytes) { Put<int32>(bytes, kFloraCellCountOffset + 4, 257); }),
        changed([](auto& bytes) { Put<float>(bytes, kFloraCityWidthOffset, NAN); }),
        changed([](auto& bytes) { Put<float>(bytes, kFloraCityWidthOffset + 4, -16.0f); }),
    };
    for (size_t index = 0; index < refused.size(); ++index)
    {
        EXPECT_FALSE(Load(*loaded, refused[index])) << index;
        // Comparing the whole record catches a load that fails after it has already stored some
        // fields.
        EXPECT_EQ(Saved(*loaded), before) << index;
    }
    EXPECT_TRUE(Load(*loaded, good));
}

TEST_F(FloraRecordTest, ACitysAgeingPassGoesOnAfterASaveAndReopen)
{
    Month(30);
    const std::vector<uint8> first = Saved(*mSimulator);
    cTestFloraSimulator* loaded = Unstarted();
    ASSERT_TRUE(Load(*loaded, first));
    // Init must keep the loaded progress; restarting the pass here would change the bytes.
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(Saved(*loaded), first);
}

TEST_F(FloraRecordTest, ARecordOfAnotherCitysCellsTakesTheCitysSizeWhenTheSimulatorStarts)
{
    std::vector<uint8> bytes = Saved(*mSimulator);
    // Only the cell counts are changed. 128 is in range, so loading takes it as it is, and Init is
    // what brings it back to 64.
    Put<int32>(bytes, kFloraCellCountOffset, 128);
    Put<int32>(bytes, kFloraCellCountOffset + 4, 128);
    cTestFloraSimulator* loaded = Unstarted();
    ASSERT_TRUE(Load(*loaded, bytes));
    EXPECT_EQ(loaded->mState.mnCellCountX, 128);
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(loaded->mState.mnCellCountX, 64);
    EXPECT_EQ(loaded->mState.mfCityWidth, 1024.0f);
    EXPECT_EQ(loaded->mState.mBlockIterator.mRect.right, 31);
    // The division is in whole numbers at each step: 4096 / 6 is 682, and 682 / 4 is 170.
    EXPECT_EQ(loaded->mState.mnBlocksPerMonth, 64u * 64u / 6u / 4u);
}
} // namespace

namespace
{
TEST_F(FloraRecordTest, ObliteratedFloraIsPlantedAgainInTheNextCity)
{
    Type(kOak);
    std::filesystem::create_directories(mFolder);
    const std::string path = (mFolder / "obliterated.vqm").string();
    Plant(kOak, 100, 100);
    Plant(kOak, 200, 300)->SetBirthDate(33);
    {
        auto segment = OpenRecordPackage(path, true);
        EXPECT_TRUE(mSimulator->SaveObliterated(segment));
        segment->Close();
    }
    // Saving leaves the plants filed.
    EXPECT_TRUE(mOccupants.Plants()[0]->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled));
    // Empties the city, so the plants found later can come only from the package.
    mOccupants.Clear();

    auto segment = OpenRecordPackage(path, false);
    EXPECT_TRUE(mSimulator->LoadObliterated(segment));
    const auto plants = mOccupants.Plants();
    ASSERT_EQ(plants.size(), 2u);
    float position[3];
    plants[1]->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[0], 200.0f);
    EXPECT_EQ(position[2], 300.0f);
    EXPECT_EQ(plants[1]->GetFloraType(), kOak);
    EXPECT_EQ(plants[1]->GetBirthDate(), 33u);
    segment->Close();
}

TEST_F(FloraRecordTest, AnObliteratedCountPastTheRecordsPresentPlantsOnlyThoseRecords)
{
    Type(kOak);
    std::filesystem::create_directories(mFolder);
    const std::string path = (mFolder / "obliterated.vqm").string();
    Plant(kOak, 100, 100);
    {
        auto segment = OpenRecordPackage(path, true);
        EXPECT_TRUE(mSimulator->SaveObliterated(segment));
        // Two zero bytes, then a 32-bit count of 4294967295 where one plant was saved. It is
        // written after SaveObliterated so that it replaces the count stored there.
        std::vector<uint8> count = {0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
        EXPECT_TRUE(segment->WriteRecord({Sim::kObliteratedType, Sim::kObliteratedCountGroup, 1},
                                         count.data(), uint32(count.size())));
        segment->Close();
    }
    mOccupants.Clear();
    auto segment = OpenRecordPackage(path, false);
    EXPECT_TRUE(mSimulator->LoadObliterated(segment));
    // The load still succeeds and ends with the plant records it finds, whatever the count says.
    EXPECT_EQ(PlantCount(), 1u);
    segment->Close();
}
} // namespace
