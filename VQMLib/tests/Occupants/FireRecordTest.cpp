/*
 * Writes fires and single flames as bytes, reads them back, and changes chosen bytes to see which
 * records the readers accept. SavedFire makes a fire of known numbers, and Write and Read take it
 * through one segment under one key. CounterAt and FlameCountAt find the places to patch by
 * searching for known values, so they depend on what SavedFire puts in. The flame tests at the end
 * build their bytes by hand and need no segment.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Occupants/FireWorld.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr Key kFireKey{0x7E5A0F01, 0, 0};
// Should be a value that does not turn up earlier in the record, since CounterAt takes the first
// match.
constexpr uint32 kSavedCounter = 0x5A5A1234;

std::string Uint16Bytes(uint16 value)
{
    // Low byte first, as in the record: 3 gives the bytes 03 00.
    return std::string{char(value & 0xFF), char(value >> 8)};
}

// Fire records in a save: a fire of known numbers whose flames stand on a
// box, no longer burning anything so that no other object is saved.
class FireRecord : public SaveTest, public FireOccupantWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("fires.dat", true, true);
        ASSERT_TRUE(mOpened);
    }
    void TearDown() override
    {
        // The segment is closed and let go before the base tears down, the reverse of the order in
        // SetUp.
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    cJXAutoRefCount<cVQMFireOccupant> SavedFire()
    {
        FlameCounts(2, 3);
        auto fire = Fire(Target(cIVQMOccupant::kTypeBuilding, {0, 0, 0}, {4, 6, 8}));
        fire->SetCounter(kSavedCounter);
        // The stage has to be set while the fire still has its target, because the flames are
        // placed by the target's box. Clearing the target afterwards leaves them standing: two
        // top, three side and one extra, six in all.
        fire->SetStage(1);
        fire->SetTarget(nullptr);
        return fire;
    }
    std::string Write(const cVQMFireOccupant& fire)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kFireKey, Slot(out), true));
        EXPECT_TRUE(fire.Write(*out));
        // The stream is closed first, so that Get fetches the finished record.
        mSegment->CloseOStream(out);
        return Get(*mSegment, kFireKey);
    }
    bool Read(const std::string& bytes, cVQMFireOccupant& fire)
    {
        Put(*mSegment, kFireKey, bytes);
        IStream in;
        EXPECT_TRUE(mSegment->OpenIStream(kFireKey, Slot(in)));
        const bool read = fire.Read(*in);
        // Closed whether or not the record was accepted, so that a refusal does not leave the
        // stream open for the next call.
        mSegment->CloseIStream(in);
        return read;
    }
    // Where the counter, stage and top stage stand, and the flame count
    // just before the first flame's version.
    static size_t CounterAt(const std::string& bytes) { return bytes.find(Words({kSavedCounter})); }
    // Looks for the count 6 followed directly by a flame version, from the counter onwards, as a 6
    // alone could match elsewhere. It fits SavedFire's six flames and no other number; when
    // nothing matches it gives npos.
    static size_t FlameCountAt(const std::string& bytes)
    {
        return bytes.find(Words({6}) + Uint16Bytes(cVQMFlame::kRecordVersion), CounterAt(bytes));
    }

    Segment mSegment;
};

// Lays out a flame record by hand: version, side mark, orientation, position, transform. The
// version changes only the form of the transform, so the same values can be expected back from an
// old and a new record.
std::string FlameBytes(uint16 version, const cQ3DTransform& transform)
{
    cJXMemOStream out;
    out.SetUint16(version);
    out.SetUint8(1);
    out.SetUint32(2);
    out << cQ3DVector3{5, 6, 7};
    if (version < cVQMFlame::kFirstVersionWithSerialTransform)
        Q3DTransformLegacySave(out, transform);
    else
        out << transform;
    return std::string(out.GetBytes().begin(), out.GetBytes().end());
}

bool ReadFlame(const std::string& bytes, cVQMFlame& flame)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return flame.Read(in);
}
} // namespace

TEST_F(FireRecord, AFireComesBackWithItsNumbersAndFlames)
{
    auto fire = SavedFire();
    const std::string bytes = Write(*fire);
    EXPECT_EQ(bytes.substr(0, 2), Uint16Bytes(cVQMFireOccupant::kRecordVersion));
    ASSERT_NE(CounterAt(bytes), std::string::npos);

    cJXAutoRefCount<cVQMFireOccupant> read(new cVQMFireOccupant);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetCounter(), kSavedCounter);
    EXPECT_EQ(read->GetStage(), 1u);
    EXPECT_EQ(read->GetMaxStage(), 2u);
    EXPECT_EQ(read->GetTarget(), nullptr);
    ASSERT_EQ(read->GetFlames().size(), fire->GetFlames().size());
    for (size_t i = 0; i < fire->GetFlames().size(); ++i)
    {
        const cVQMFlame& saved = *fire->GetFlames()[i];
        const cVQMFlame& loaded = *read->GetFlames()[i];
        EXPECT_EQ(loaded.IsSide(), saved.IsSide());
        EXPECT_EQ(loaded.GetOrientation(), saved.GetOrientation());
        EXPECT_EQ(loaded.GetPosition(), saved.GetPosition());
        EXPECT_EQ(loaded.GetTransform(), saved.GetTransform());
    }
    // Writing the loaded fire again must give the same bytes, which also covers whatever the
    // record holds beyond the fields compared above.
    EXPECT_EQ(Write(*read), bytes);

    // Its flames light up with the stage's effects once it joins the city.
    const size_t madeBefore = mEffects.mMade.size();
    read->Init();
    const std::vector<std::string> names = EffectNames();
    // The first fire's effects stand at the front of the list and are skipped. The rest are two
    // top and four side flames, the fourth being the box's extra one, and stage 1 gives the names
    // ending in 2.
    EXPECT_EQ(std::vector<std::string>(names.begin() + madeBefore, names.end()),
              (std::vector<std::string>{"fire_2", "fire_2", "wfire_2", "wfire_2", "wfire_2", "wfire_2"}));
    EXPECT_TRUE(read->IsOccupantGroup(cVQMFireOccupant::kOccupantGroup));
}

// A stored stage past the last stage effect reads as the last; the stage
// of a fire not yet lit stays as it is.
TEST_F(FireRecord, StagesReadWithinTheStageEffects)
{
    const std::string bytes = Write(*SavedFire());
    // The stage is the 32-bit word right after the counter, hence four bytes on.
    const size_t stageAt = CounterAt(bytes) + 4;
    // 9 comes back as 4 and 4 stays. The last pair catches a plain upper limit, which would turn
    // the mark of an unlit fire, 0xFFFFFFFF, into 4 as well.
    for (const auto& [stored, read] : {std::pair<uint32, uint32>{9, 4}, {4, 4}, {0xFFFFFFFF, 0xFFFFFFFF}})
    {
        std::string patched = bytes;
        patched.replace(stageAt, 4, Words({stored}));
        cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant);
        ASSERT_TRUE(Read(patched, *fire)) << stored;
        EXPECT_EQ(fire->GetStage(), read) << stored;
    }
}

// Other versions, cut records and flame counts past what the record holds
// are refused, and leave the fire as it was.
TEST_F(FireRecord, SpoiltRecordsAreRefused)
{
    const std::string bytes = Write(*SavedFire());
    const size_t countAt = FlameCountAt(bytes);
    ASSERT_NE(countAt, std::string::npos);
    const size_t firstFlameAt = countAt + 4;
    // Overwrites as many bytes as it is given in a copy of the record, so the length and all other
    // offsets stay as they were.
    auto patched = [&](size_t at, const std::string& with)
    {
        std::string spoilt = bytes;
        spoilt.replace(at, with.size(), with);
        return spoilt;
    };
    // In turn: a record version on either side of the good one, a flame version on either side of
    // the accepted ones, a count one above the six flames stored, the largest count, a cut in the
    // middle of the counter, and a record short of its last byte.
    const std::vector<std::string> spoilt = {
        patched(0, Uint16Bytes(2)),
        patched(0, Uint16Bytes(4)),
        patched(firstFlameAt, Uint16Bytes(1)),
        patched(firstFlameAt, Uint16Bytes(4)),
        patched(countAt, Words({7})),
        patched(countAt, Words({0xFFFFFFFF})),
        bytes.substr(0, CounterAt(bytes) + 2),
        bytes.substr(0, bytes.size() - 1),
    };
    for (size_t i = 0; i < spoilt.size(); ++i)
    {
        cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant);
        // A number set beforehand shows up a reader that stores the counter before it has found
        // the whole record good.
        fire->SetCounter(77);
        EXPECT_FALSE(Read(spoilt[i], *fire)) << i;
        EXPECT_EQ(fire->GetCounter(), 77u) << i;
        EXPECT_TRUE(fire->GetFlames().empty()) << i;
    }
}

TEST(FlameRecord, AVersionTwoFlameReadsTheLegacyTransform)
{
    cQ3DTransform transform;
    transform.translation = {1, 2, 3};
    transform.scale = 2.0f;
    // This matrix differs from its transpose, so a reader that swapped rows and columns would not
    // get it back.
    transform.rotation = {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    for (uint16 version : {uint16(2), uint16(3)})
    {
        cVQMFlame flame;
        ASSERT_TRUE(ReadFlame(FlameBytes(version, transform), flame)) << version;
        EXPECT_TRUE(flame.IsSide());
        EXPECT_EQ(flame.GetOrientation(), 2u);
        EXPECT_EQ(flame.GetPosition(), (cQ3DVector3{5, 6, 7}));
        EXPECT_EQ(flame.GetTransform(), transform) << version;
    }
    for (uint16 version : {uint16(1), uint16(4)})
    {
        // Built as a version 3 record and then given another number, so the version is the only
        // thing that can have it refused.
        std::string other = FlameBytes(3, transform);
        other.replace(0, 2, Uint16Bytes(version));
        cVQMFlame refused;
        EXPECT_FALSE(ReadFlame(other, refused)) << version;
        EXPECT_EQ(refused.GetPosition(), (cQ3DVector3{})) << version;
    }
}
