/*
 * Puts a pylon occupant into a record of a save file, reads it back into a fresh pylon and
 * compares the two. Whole records go through the fixture's save and load helpers. The version 3
 * record is written by hand, value by value, and the refused records are good ones with a single
 * byte patched afterwards. Each test ends with a check that no test occupant is still alive, so
 * the references a pylon takes, saves and loads are tested for balance as well.
 */
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

namespace
{
const Key kPylonKey{cVQMPylonOccupant::kCLSID, 0, 1};
constexpr uint32 kPylonSaveVersion = 66;

using Pylon = cJXAutoRefCount<cVQMPylonOccupant>;

// The turn of 0.5 about the y axis gives the transform more than a position to carry through a
// record. Tests call this again with the same numbers for the expected value, so both sides come
// from the same float steps and can be compared exactly.
cQ3DTransform Placed(float x, float y, float z)
{
    cQ3DTransform transform;
    transform.translation = {x, y, z};
    transform.partMask = cQ3DTransform::kTranslation;
    transform.Rotate({0.0f, 1.0f, 0.0f}, 0.5f);
    return transform;
}

// Pylon records saved with the objects they refer to, in a game save.
class PylonRecord : public SaveTest
{
protected:
    // Loading makes a referred occupant anew from its class id, so the class has to be known to
    // the director tree before a record is read. Repeated calls register it only once.
    void SetUp() override
    {
        cTestOccupant::RegisterClass();
        SaveTest::SetUp();
    }
    // The save fixture is torn down first, so that nothing it still holds is counted as a leak.
    void TearDown() override
    {
        SaveTest::TearDown();
        EXPECT_EQ(cTestOccupant::sLive, 0) << "references leaked or released too often";
    }

    // The pylon comes back even when the load failed, so look at the flag before using its fields.
    Pylon Loaded(bool& read)
    {
        Pylon pylon(new cVQMPylonOccupant);
        read = LoadRecord("city.vqm", kPylonKey, kPylonSaveVersion, *pylon);
        return pylon;
    }

    // A version 3 record as older games wrote it: the transform in the
    // legacy layout, no picture and no owner.
    void SaveVersion3(const cQ3DTransform& transform)
    {
        Pylon pylon(new cVQMPylonOccupant);
        Segment segment = Open("city.vqm", false, true);
        OStream out;
        // A failed assertion leaves only this helper; the calling test goes on to its own check of
        // the load.
        ASSERT_TRUE(mOpened && segment->OpenOStream(kPylonKey, Slot(out), true));
        out->SetUint16(3);
        // The qualified call writes just the base occupant's part. A plain Write would go to the
        // pylon's own and put today's layout here.
        ASSERT_TRUE(pylon->cVQMOccupant::Write(*out));
        out->SetUint8(0); // rebuild pending
        // States 3 and 2 and type 1 differ, so a reader that takes the type from a neighbour's
        // place fails the check for 1.
        out->SetSint8(3); // UI state
        out->SetSint8(2); // dispatch state
        out->SetSint8(1); // dispatch type
        out->SetUint8(1); // blink phase
        out->SetUint16(911);
        cJXAutoRefCount<cTestOccupant> source(new cTestOccupant(10, 20, 30, 40));
        // The test occupant has two interface bases, so the cast settles which one is handed over.
        VQMWriteHBSerializable(*out, static_cast<cIVQMOccupant*>(source.operator->()));
        Q3DTransformLegacySave(*out, transform);
        out->SetUint8(1); // dragged
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }
};
} // namespace

TEST_F(PylonRecord, KeepsEveryFieldAndBothReferences)
{
    {
        // This block ends before the load, which drops the local references to the source and
        // owner.
        Pylon pylon(new cVQMPylonOccupant);
        pylon->SetUIState(3);
        pylon->SetDispatchType(4);
        pylon->SetDispatchState(2);
        pylon->SetCallNumber(4077);
        pylon->SetDragState(true);
        pylon->SetBitmapInfo(9, cJXString("ann.png"));
        pylon->SetTransform(Placed(100.0f, 5.0f, 200.0f));
        // The boxes start at 10 for the source and 1 for the owner, which tells them apart if they
        // come back swapped.
        cJXAutoRefCount<cTestOccupant> source(new cTestOccupant(10, 20, 30, 40));
        cJXAutoRefCount<cTestOccupant> owner(new cTestOccupant(1, 2, 3, 4));
        pylon->SetSourceOccupant(source);
        pylon->SetPylonOwner(static_cast<cIVQMOccupant*>(owner.operator->()));
        SaveRecord("city.vqm", kPylonKey, *pylon);
    }
    bool read = false;
    const Pylon loaded = Loaded(read);
    ASSERT_TRUE(read);
    EXPECT_EQ(loaded->GetUIState(), 3);
    EXPECT_EQ(loaded->GetDispatchType(), 4);
    EXPECT_EQ(loaded->GetDispatchState(), 2);
    EXPECT_EQ(loaded->GetCallNumber(), 4077);
    EXPECT_TRUE(loaded->GetDragState());
    cQ3DTransform transform;
    loaded->GetTransform(transform);
    EXPECT_EQ(transform, Placed(100.0f, 5.0f, 200.0f));
    ASSERT_NE(loaded->GetSourceOccupant(), nullptr);
    float min[3], max[3];
    loaded->GetSourceOccupant()->GetBoundingBox(min, max);
    EXPECT_EQ(min[0], 10.0f);
    ASSERT_NE(loaded->GetPylonOwner(), nullptr);
    EXPECT_NE(static_cast<const cIHBUnknown*>(loaded->GetSourceOccupant()), loaded->GetPylonOwner());

    // Saved again, the record is the same.
    const std::string saved = Records("city.vqm")[kPylonKey];
    // Comparing bytes also covers what no getter above looks at, such as the picture.
    SaveRecord("again.vqm", kPylonKey, *loaded);
    EXPECT_EQ(Records("again.vqm")[kPylonKey], saved);
}

TEST_F(PylonRecord, Version3ReadsTheLegacyTransform)
{
    SaveVersion3(Placed(50.0f, 1.0f, 60.0f));
    bool read = false;
    const Pylon loaded = Loaded(read);
    ASSERT_TRUE(read);
    cQ3DTransform transform;
    loaded->GetTransform(transform);
    EXPECT_EQ(transform, Placed(50.0f, 1.0f, 60.0f));
    EXPECT_EQ(loaded->GetCallNumber(), 911);
    EXPECT_EQ(loaded->GetDispatchType(), 1);
    EXPECT_TRUE(loaded->GetDragState());
    EXPECT_EQ(loaded->GetPylonOwner(), nullptr);
    EXPECT_NE(loaded->GetSourceOccupant(), nullptr);
}

TEST_F(PylonRecord, RefusesVersionsItDoesNotKnow)
{
    {
        // A save holds at least one object.
        Pylon pylon(new cVQMPylonOccupant);
        cJXAutoRefCount<cTestOccupant> source(new cTestOccupant(10, 20, 30, 40));
        pylon->SetSourceOccupant(source);
        SaveRecord("city.vqm", kPylonKey, *pylon);
    }
    for (const uint8 version : {2, 6})
    {
        // The version is a 16-bit number at the record's start, low byte first, so byte 0 alone
        // turns it into 2 or 6. The second round patches over the first.
        ASSERT_TRUE(
            Patch("city.vqm", kPylonKey, [version](std::string& bytes) { bytes[0] = char(version); }));
        // Starts as the opposite of what is expected, so a flag left unset fails the test.
        bool read = true;
        Loaded(read);
        EXPECT_FALSE(read) << int(version);
    }
}

TEST_F(PylonRecord, FailsWhenItsOccupantRecordDoesNotRead)
{
    {
        Pylon pylon(new cVQMPylonOccupant);
        cJXAutoRefCount<cTestOccupant> source(new cTestOccupant(10, 20, 30, 40));
        pylon->SetSourceOccupant(source);
        pylon->SetCallNumber(911);
        SaveRecord("city.vqm", kPylonKey, *pylon);
    }
    // The occupant record's own version, behind the pylon's, of a kind it
    // refuses; the bytes that follow are still there to be misread.
    ASSERT_TRUE(Patch("city.vqm", kPylonKey, [](std::string& bytes) { bytes[2] = char(3); }));
    bool read = true;
    // Whatever the failed read had already taken in must go when this pylon does, or the count in
    // TearDown is off.
    const Pylon loaded = Loaded(read);
    EXPECT_FALSE(read);
}
