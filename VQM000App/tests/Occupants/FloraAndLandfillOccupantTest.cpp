/*
 * Tests how flora and landfill occupants size their boxes, find their data, count references and
 * survive being saved. Each fixture points a WL global at its own fake, the simulator or the
 * resource manager, before a test builds an occupant, and clears it afterwards. The tests then set
 * a position or type, compare the resulting box, and write occupants to bytes that are read back
 * as they are or with one byte altered.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Box = std::array<float, 6>;

// The minimum corner goes into the first three floats and the maximum into the last three, so a
// Box literal reads min x, y, z, then max x, y, z.
Box BoxOf(cIVQMOccupant& occupant)
{
    Box box;
    occupant.GetBoundingBox(box.data(), box.data() + 3);
    return box;
}

// Returning the raw bytes lets a test compare two whole records at once or patch a single byte
// before reading them back.
template <class T> std::vector<uint8> Saved(const T& occupant)
{
    cJXMemOStream out;
    EXPECT_TRUE(occupant.Write(out));
    return out.GetBytes();
}

// Knows one flora type.
class cOneFloraTypeSimulator : public cNullVQMFloraSimulator
{
public:
    static constexpr uint32 kKnownType = 0x77;

    bool QueryInterface(uint32, void**) override { return false; }
    // The count is constant because the fixture holds the simulator by value, so no Release may
    // ever destroy it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cVQMStaticFloraData* GetStaticFloraData(uint32 type) const override
    {
        // Lookups of unknown types count too; the counter is mutable because this method is const.
        ++mAsked;
        return type == kKnownType ? mData : nullptr;
    }

    cVQMStaticFloraData* mData = nullptr;
    mutable int mAsked = 0;
};

class FloraOccupants : public ::testing::Test
{
protected:
    FloraOccupants()
    {
        // The fixture's own reference keeps the data alive while plants take and drop theirs; the
        // Release in the destructor balances it.
        mData->AddRef();
        mData->mHalfWidth = 3.0f;
        mData->mHeight = 7.0f;
        mData->mpExemplar = &mExemplar;
        mSimulator.mData = mData;
        WL::spFloraSim = &mSimulator;
    }
    ~FloraOccupants() override
    {
        // The simulator dies with the fixture, so the global must not keep pointing at it when the
        // next test starts.
        WL::spFloraSim = nullptr;
        mData->Release();
    }

    static cJXAutoRefCount<cVQMFloraOccupant> Make() { return cJXAutoRefCount(new cVQMFloraOccupant); }

    cFakeExemplar mExemplar;
    cVQMStaticFloraData* mData = new cVQMStaticFloraData;
    cOneFloraTypeSimulator mSimulator;
};

TEST_F(FloraOccupants, StartVisibleAsFloraWithoutLotAndAskTheirSizeOfTheSimulatorOnce)
{
    auto plant = Make();
    EXPECT_EQ(plant->GetFlags(), 0x0Cu);
    uint32 tag = 5;
    EXPECT_FALSE(plant->GetLotTag(tag));
    plant->SetLotTag(9);
    EXPECT_TRUE(plant->GetLotTag(tag));
    EXPECT_EQ(tag, 9u);

    const float foot[3] = {100, 20, 200};
    plant->SetPosition(foot);
    // Without data the half width is 1 and the height 1: x is 100 ± 1, z is 200 ± 1, and y runs
    // from the foot at 20 up to 21.
    EXPECT_EQ(BoxOf(*plant), (Box{99, 20, 199, 101, 21, 201})) << "unknown type: 2 m wide, 1 m high";

    plant->SetFloraType(cOneFloraTypeSimulator::kKnownType);
    // The position is not set again, yet the box follows the new type: 100 ± 3, 200 ± 3, and 20 +
    // 7 = 27 at the top.
    EXPECT_EQ(BoxOf(*plant), (Box{97, 20, 197, 103, 27, 203}));
    EXPECT_EQ(plant->GetDefaultExemplar(), &mExemplar);
    // Sampled after the data has been found, so the check covers only further lookups and not how
    // many the first one took.
    const int asked = mSimulator.mAsked;
    BoxOf(*plant);
    EXPECT_EQ(mSimulator.mAsked, asked) << "the data is kept once found";
}

TEST_F(FloraOccupants, HoldOneReferenceToTheirDataAndDropItWithThemselves)
{
    {
        auto plant = Make();
        plant->SetStaticFloraData(mData);
        // Setting the same data twice must leave one reference: neither a second one added nor the
        // existing one lost.
        plant->SetStaticFloraData(mData);
        // AddRef serves as a way to read the count through its return value, and the Release below
        // takes that extra reference back.
        EXPECT_EQ(mData->AddRef(), 3u) << "the test's, the plant's, and this one";
        mData->Release();
        plant->SetStaticFloraData(nullptr);
        EXPECT_EQ(plant->GetDefaultExemplar(), nullptr);
        // The data is set again so that the plant still holds it at the end of the scope, which
        // makes its destruction the thing that has to release it.
        plant->SetStaticFloraData(mData);
    }
    EXPECT_EQ(mData->AddRef(), 2u);
    mData->Release();
}

TEST_F(FloraOccupants, SaveTheirFieldsButNotTheirDataAndRefuseOtherVersions)
{
    auto plant = Make();
    const float foot[3] = {1, 2, 3};
    plant->SetPosition(foot);
    plant->SetFloraType(cOneFloraTypeSimulator::kKnownType);
    plant->SetBirthDate(700);
    plant->SetLastSeedingDate(800);
    plant->SetState(-2);
    plant->SetOrientation(3);
    plant->SetLotTag(44);
    const auto bytes = Saved(*plant);

    auto loaded = Make();
    cJXMemIStream in(bytes.data(), uint32(bytes.size()));
    ASSERT_TRUE(loaded->Read(in));
    // Comparing the bytes also covers the fields not checked one by one here, such as the dates,
    // the orientation and the lot tag.
    EXPECT_EQ(Saved(*loaded), bytes);
    EXPECT_EQ(loaded->GetState(), -2);
    // The box needs the half width and height, which are not in the record, so the loaded plant
    // must get them again through its type: 1 ± 3, 3 ± 3, and 2 to 2 + 7.
    EXPECT_EQ(BoxOf(*loaded), (Box{-2, 2, 0, 4, 9, 6}));

    for (uint16 version : {2, 4})
    {
        auto copy = bytes;
        // The record opens with its version, and both values fit in the first byte, so changing
        // that byte alone is enough.
        copy[0] = uint8(version);
        cJXMemIStream older(copy.data(), uint32(copy.size()));
        EXPECT_FALSE(Make()->Read(older)) << "version " << version;
    }
}

TEST_F(FloraOccupants, FailToLoadWhenTheOccupantRecordFails)
{
    auto bytes = Saved(*Make());
    // The flora version in front stays valid, so a refusal has to come from the nested record and
    // be passed on by the outer Read.
    bytes[2] = 0xEE; // the occupant record's own version
    cJXMemIStream in(bytes.data(), uint32(bytes.size()));
    EXPECT_FALSE(Make()->Read(in));
}

class LandfillOccupants : public ::testing::Test
{
protected:
    // The two keys differ only in their last part, which equals the tile IDs 0x100 and 0x200 used
    // below.
    static constexpr cHBPersistResourceKey kFirstKey{cIKZResExemplar::kType, 0x1234, 0x100};
    static constexpr cHBPersistResourceKey kSecondKey{cIKZResExemplar::kType, 0x1234, 0x200};

    LandfillOccupants()
    {
        // Only the second exemplar can be found through the manager; the test hands the first to
        // the tile directly.
        mResources.mObjects[kSecondKey] = &mSecond;
        WL::spRM = &mResources;
    }
    ~LandfillOccupants() override { WL::spRM = nullptr; }

    static cJXAutoRefCount<cVQMLandfillOccupant> Make(uint32 tile = 0x100)
    {
        return cJXAutoRefCount(new cVQMLandfillOccupant(tile, 1));
    }

    cFakeExemplar mFirst{kFirstKey};
    cFakeExemplar mSecond{kSecondKey};
    cRecordingResourceManager mResources;
};

TEST_F(LandfillOccupants, StandAsA16MetreCubeOnTheirPosition)
{
    auto tile = Make();
    EXPECT_EQ(tile->GetFlags(), cIVQMOccupant::kFlagVisible);
    EXPECT_FALSE(tile->IsEmptyLandfillTile());
    const float position[3] = {100, 20, 200};
    tile->SetPosition(position);
    // The position is the centre of the base: 8 m to either side in x and z, and 16 m upwards from
    // 20 to 36.
    EXPECT_EQ(BoxOf(*tile), (Box{92, 20, 192, 108, 36, 208}));
}

TEST_F(LandfillOccupants, AnswerTheirOwnSidesButNotThePropertyHolders)
{
    auto tile = Make();
    void* out = nullptr;
    for (uint32 iid :
         {cIHBUnknown::kIID, cIVQMOccupant::kIID, cIVQMLandfillOccupant::kIID, cIHBSerializable::kIID})
    {
        EXPECT_TRUE(tile->QueryInterface(iid, &out)) << std::hex << iid;
        // Gives back the reference a successful query adds, so the smart pointer's stays the only
        // one.
        tile->Release();
    }
    EXPECT_FALSE(tile->QueryInterface(cIKZPropertyHolder::kIID, &out));
    EXPECT_NE(tile->AsPropertyHolder(), nullptr);
}

TEST_F(LandfillOccupants, TakeTheExemplarOfANewTileAndLeaveTheSharedOneAlone)
{
    auto tile = Make();
    tile->SetTileID(0x100);
    EXPECT_TRUE(mResources.mAsked.empty()) << "without a default exemplar the ID is only stored";

    tile->SetDefaultExemplar(&mFirst);
    tile->SetTileID(0x100);
    EXPECT_TRUE(mResources.mAsked.empty()) << "the current tile changes nothing";

    // With an exemplar set and a different ID, the tile switches to the exemplar registered under
    // the second key.
    tile->SetTileID(0x200);
    EXPECT_EQ(tile->GetDefaultExemplar(), &mSecond);
    cHBPersistResourceKey key;
    mFirst.GetKey(key);
    EXPECT_EQ(key, kFirstKey) << "the exemplar other tiles share keeps its key";
}

// The flag is the last byte of the record, so patching the back of the copy tests it alone; 2 must
// load as not empty, just like 0. The box is worked out from the loaded position: 10 ± 8, 5 to 21,
// and 30 ± 8.
TEST_F(LandfillOccupants, LoadOnlyByteOneAsEmptyAndRebuildTheirBox)
{
    auto tile = Make(0x300);
    const float position[3] = {10, 5, 30};
    tile->SetPosition(position);
    const auto bytes = Saved(*tile);
    for (const auto& [emptyByte, empty] : {std::pair{1, true}, {2, false}, {0, false}})
    {
        auto copy = bytes;
        copy.back() = uint8(emptyByte);
        auto loaded = Make();
        cJXMemIStream in(copy.data(), uint32(copy.size()));
        ASSERT_TRUE(loaded->Read(in));
        EXPECT_EQ(loaded->IsEmptyLandfillTile(), empty) << emptyByte;
        EXPECT_EQ(BoxOf(*loaded), (Box{2, 5, 22, 18, 21, 38}));
    }
}
} // namespace
