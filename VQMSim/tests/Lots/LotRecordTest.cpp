/*
 * Checks the saved form of lots and business units by comparing stored bytes and by loading them
 * again. Write and WriteWith send a record through a save segment and return what was stored; Read
 * puts bytes, changed or not, under the same key and lets an object load them. This lets a test
 * shorten a record or alter one byte and see whether the object refuses it. The fixture opens the
 * segment and installs the building catalogue before each test, and takes both away afterwards.
 */
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/tests/Lots/LotWorld.h"

#include <functional>

namespace
{
constexpr Key kLotKey{0x7E5A0C01, 0, 0};
// The version 5 record written by hand below starts with a uint16, a uint32 and a uint8, so 2 + 4
// + 1 = 7 bytes come before its first cell.
constexpr size_t kFirstCellOffset = 7;

// Lots and business units written into a save record and read back.
class LotRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("lots.dat", true, true);
        ASSERT_TRUE(mOpened);
        // Lots look up their building profiles through this global pointer. TearDown clears it,
        // since mBuildings goes away with the fixture.
        WL::spBuildingDevelopmentSim = &mBuildings;
    }
    void TearDown() override
    {
        WL::spBuildingDevelopmentSim = nullptr;
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    // The record as written, with whether Write succeeded.
    std::string Write(const cIHBSerializable& object, bool& written)
    {
        // The lambda runs inside WriteWith, so written is set by the time this returns.
        return WriteWith([&](cIHBOStream& out) { written = object.Write(out); });
    }

    std::string WriteWith(const std::function<void(cIHBOStream&)>& write)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kLotKey, Slot(out), true));
        write(*out);
        mSegment->CloseOStream(out);
        // The bytes are fetched only after the stream is closed, so tests see the stored record.
        return Get(*mSegment, kLotKey);
    }

    bool Read(const std::string& bytes, cIHBSerializable& object)
    {
        // This replaces whatever the last write left under the key, so a read depends only on the
        // bytes passed in.
        Put(*mSegment, kLotKey, bytes);
        IStream in;
        EXPECT_TRUE(mSegment->OpenIStream(kLotKey, Slot(in)));
        const bool read = object.Read(*in);
        mSegment->CloseIStream(in);
        return read;
    }

    // A lot with something in every field the record keeps.
    static cJXAutoRefCount<cVQMLot> FilledLot()
    {
        // The first corner is 2, 3 and the extent 2 by 3 cells, so the last cell is 2 + 2 - 1 = 3
        // by 3 + 3 - 1 = 5.
        cJXAutoRefCount<cVQMLot> lot(new cVQMLot(2, 3, 2, 3, 1));
        lot->SetAltitude(12.5f);
        lot->SetFlags(cIVQMLot::kFlagHistorical | cIVQMLot::kFlagHasPower);
        lot->SetBuildingType(0x1000);
        lot->SetRandomNumber(42);
        cVQMTripData trip;
        trip.mCount = 7;
        trip.mRoute = {1, 2, 3};
        trip.mTravelTypesUsed = 0x15;
        lot->GetTripDataList().push_back(trip);
        lot->AsPropertyHolder()->AddProperty(0x8A0B4100, 9, false);
        return lot;
    }

    cSizedCity mCity{64, 64};
    cLotTestBuildings mBuildings;
    Segment mSegment;
};

TEST_F(LotRecord, ReadsBackWhatItWrites)
{
    bool written = false;
    const std::string bytes = Write(*FilledLot(), written);
    ASSERT_TRUE(written);

    cJXAutoRefCount<cVQMLot> read(new cVQMLot);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_TRUE(read->IsInitialized());
    VQMRect<int> cells;
    read->GetBoundingRect(cells);
    EXPECT_EQ(cells, (VQMRect<int>{2, 3, 3, 5}));
    EXPECT_EQ(read->GetAltitude(), 12.5f);
    EXPECT_TRUE(read->IsHistorical());
    EXPECT_EQ(read->GetRandomNumber(), 42);
    ASSERT_EQ(read->GetTripDataList().size(), 1u);
    EXPECT_EQ(read->GetTripDataList().front(), FilledLot()->GetTripDataList().front());
    // Writing the loaded lot again must give the same bytes, which also covers fields not compared
    // above, such as the building type and the added property.
    EXPECT_EQ(Write(*read, written), bytes);
}

TEST_F(LotRecord, EveryShortenedRecordIsRefusedAndLeavesTheLotAsItWas)
{
    bool written = false;
    const std::string bytes = Write(*FilledLot(), written);
    // Its cells, altitude and random number differ from those of FilledLot, so a read that was
    // applied in part would show in the bytes.
    cJXAutoRefCount<cVQMLot> held(new cVQMLot(5, 6, 1, 1, 0));
    held->SetAltitude(3.0f);
    held->SetRandomNumber(7);
    const std::string before = Write(*held, written);
    // Runs from an empty record to one that lacks just its last byte; the full length is left out
    // because it is the one that loads.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        EXPECT_FALSE(Read(bytes.substr(0, size), *held)) << size << " bytes";
        EXPECT_FALSE(held->IsInitialized()) << size << " bytes";
        // This write reuses the key, but the next Read stores its own bytes first, so the rounds
        // do not affect each other.
        EXPECT_EQ(Write(*held, written), before) << size << " bytes";
    }
}

TEST_F(LotRecord, CellsOutsideTheCityAreRefused)
{
    bool written = false;
    std::string bytes = Write(*FilledLot(), written);
    // The third cell byte is the far x bound, 3 in the filled lot. The city is 64 cells wide, so
    // its cells run from 0 to 63 and 64 is the first one outside.
    bytes[kFirstCellOffset + 2] = char(64);
    cJXAutoRefCount<cVQMLot> read(new cVQMLot);
    EXPECT_FALSE(Read(bytes, *read));
}

TEST_F(LotRecord, VersionFiveKeepsWideCellsAndFlagBytesAndEarlierVersionsAreRefused)
{
    const std::string bytes = WriteWith(
        [](cIHBOStream& out)
        {
            out.SetUint16(5);
            out.SetUint32(0);
            out.SetUint8(0);
            // The rectangle 2, 3, 3, 5 and then the location 3, 5, each number taking four bytes.
            for (int32 value : {2, 3, 3, 5, 3, 5})
                out.SetSint32(value);
            for (float value : {10.0f, 0.5f, 0.25f})
                out.SetFloat32(value);
            // Width 3 and depth 2, as GetSize returns them below, while the rectangle spans 2
            // cells in x and 3 in z.
            out.SetSint32(3);
            out.SetSint32(2);
            for (uint8 value : {1, 3, 0, 0, 1})
                out.SetUint8(value);
            out.SetUint8(1); // vertices locked
            out.SetUint32(7);
            out.SetUint32(0x1000);
            for (uint8 value : {1, 0, 1}) // needs power, has power, historical
                out.SetUint8(value);
            out.SetUint8(2);
            VQMWriteHBSerializable(out, nullptr);
            VQMWriteHBSerializable(out, nullptr);
            out.SetUint8(0);
            out.SetUint8(0);
            for (int i = 0; i < 3; ++i)
                out.SetFloat32(0.0f);
            // The record ends with the lot's properties, here an empty holder.
            cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder);
            holder->Write(out);
        });
    cJXAutoRefCount<cVQMLot> read(new cVQMLot);
    ASSERT_TRUE(Read(bytes, *read));

    VQMRect<int> cells;
    read->GetBoundingRect(cells);
    int x = 0, z = 0;
    read->GetLocation(x, z);
    uint8 width = 0, depth = 0;
    read->GetSize(width, depth);
    EXPECT_EQ(cells, (VQMRect<int>{2, 3, 3, 5}));
    EXPECT_EQ((std::vector<int>{x, z, width, depth}), (std::vector<int>{3, 5, 3, 2}));
    // Has power was saved as 0, so that flag must be missing here, while the locked vertices come
    // from their own byte earlier in the record.
    EXPECT_EQ(read->GetFlags(),
              cIVQMLot::kFlagVerticesLocked | cIVQMLot::kFlagNeedsPower | cIVQMLot::kFlagHistorical);
    EXPECT_EQ(read->GetVacateReason(), cIVQMLot::kLackOfPower);
    // No number was saved, so Init draws one.
    EXPECT_EQ(read->GetRandomNumber(), cVQMLot::kRandomNumberNotDrawn);

    // Before version 5 the layout is not known: such a record is refused
    // rather than read as if it were version 5.
    for (const char version : {0, 4})
    {
        std::string older = bytes;
        // The version is stored low byte first, so changing byte 0 is enough to turn 5 into 0 or
        // 4. The rest stays a valid version 5 record, which leaves the version as the reason for a
        // refusal.
        older[0] = version;
        cJXAutoRefCount<cVQMLot> refused(new cVQMLot);
        EXPECT_FALSE(Read(older, *refused)) << int(version);
        EXPECT_FALSE(refused->IsInitialized()) << int(version);
    }
}

TEST_F(LotRecord, CountsBeyondAByteWriteNothing)
{
    cIVQMBuildingOccupant::BuildingProfile crowded;
    crowded.mPurpose = 1;
    crowded.mCapacityGroups.resize(1);
    // Types 1 to 256 make 256 entries, one more than the 255 that a one-byte count can hold.
    for (uint32 type = 1; type <= 256; ++type)
        crowded.mCapacityGroups[0][type] = 1;
    // FilledLot gives its lot building type 0x1000, so the profile is stored under that type
    // before the lot is made and its state set.
    mBuildings.mProfiles[0x1000] = crowded;
    cJXAutoRefCount<cVQMLot> lot = FilledLot();
    lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);

    // Starts as true, so the false expected below has to come from Write.
    bool written = true;
    // A write given up halfway would leave bytes in the record, so an empty result shows that the
    // refusal came before the first one.
    EXPECT_EQ(Write(*lot, written), "");
    EXPECT_FALSE(written);
}

TEST_F(LotRecord, BusinessUnitsSkipMembersThatCannotBeRead)
{
    const std::string bytes = WriteWith(
        [](cIHBOStream& out)
        {
            out.SetUint16(cVQMBusinessUnit::kRecordVersion);
            // Two members are announced and two null objects follow, so the count matches the
            // stream and only the members themselves are missing.
            out.SetUint32(2);
            VQMWriteHBSerializable(out, nullptr);
            VQMWriteHBSerializable(out, nullptr);
        });
    cJXAutoRefCount<cVQMBusinessUnit> unit(new cVQMBusinessUnit);
    EXPECT_TRUE(Read(bytes, *unit));
    EXPECT_TRUE(unit->GetMembers().empty());

    std::string other = bytes;
    // Changes the low byte of the version and leaves the member count and members as they were.
    other[0] = 2;
    EXPECT_FALSE(Read(other, *unit));
    // A member count the record cannot hold is refused before anything is
    // made for it.
    EXPECT_FALSE(Read(bytes.substr(0, 2) + Words({0xFFFFFFFF}), *unit));
}
} // namespace
