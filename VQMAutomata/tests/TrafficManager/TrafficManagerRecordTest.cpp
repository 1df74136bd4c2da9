/*
 * Saves a traffic manager to bytes, reads those bytes into another manager and compares the two,
 * as they stand or after an edit. Edits are made by offset from the end of the record, where the
 * path type, the current layer and the effects' record lie in that order, so any change to that
 * tail moves the offsets used here. Refusals are checked for side effects as well as for the
 * returned false: the reading manager has to keep the layer it had and gain no effects.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/TrafficEffects/TrafficEffectWorld.h"
#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
// The manager's record after its version: the base record of an empty list,
// then the kind's path type and the current layer.
constexpr size_t kTrafficVersionBytes = 2;
// The effects' record of an empty list: its version and a count of 0.
constexpr size_t kEmptyEffectsBytes = 6;

// mManager comes initialised from the manager fixture and is the one written. mRead is a plain
// second manager that this fixture does not initialise, and it takes what was written.
class TrafficManagerRecord : public TrafficManagerFixtureOn<AutomatonRecordTest>
{
protected:
    void SetUp() override
    {
        // The base sets up the city and initialises mManager before the automaton class is
        // registered.
        TrafficManagerFixtureOn<AutomatonRecordTest>::SetUp();
        RegisterRecordAutomatonClass();
    }
    // Saved occupants go before the save's leak check.
    void TearDown() override
    {
        mManager.GetTrafficEffects()->Shutdown();
        // mRead is a member, so without this its effects would last until the fixture is
        // destroyed, which is after TearDown.
        mRead.GetTrafficEffects()->Shutdown();
        TrafficManagerFixtureOn<AutomatonRecordTest>::TearDown();
    }

    // Two accidents, the second made last.
    void MakeTwoAccidents()
    {
        // The two accidents differ in cells, in both numbers and in the size of their area (2 by 2
        // cells against one cell), so a swapped order or a mixed-up field shows in the
        // comparisons.
        mpFirst = new cEffectOccupant;
        mpFirst->mCells = {10, 10, 11, 11};
        mManager.CreateAccident(mpFirst, 2, 20000);
        mpSecond = new cEffectOccupant;
        mpSecond->mCells = {3, 4, 3, 4};
        mManager.CreateAccident(mpSecond, 1, 9000);
    }
    std::string WriteManager()
    {
        bool written = false;
        std::string bytes = Write(mManager, written);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed write is reported
        // here and the bytes are still returned.
        EXPECT_TRUE(written);
        return bytes;
    }
    // The record as version 2 would have held it: no effects.
    static std::string AsVersion2(const std::string& bytes, size_t effectsBytes)
    {
        // The length 2 has to be given: built from the literal alone, the string would end at the
        // zero byte and lose half of the version.
        return std::string("\x02\x00", 2) +
               bytes.substr(kTrafficVersionBytes, bytes.size() - kTrafficVersionBytes - effectsBytes);
    }
    // Found by subtracting the length of an empty manager's record, so the size of a single effect
    // need not be known here.
    size_t EffectsBytes()
    {
        bool written = false;
        cTrafficManagerUnderTest empty;
        const std::string withoutEffects = Write(empty, written);
        return WriteManager().size() - withoutEffects.size();
    }

    cJXAutoRefCount<cEffectOccupant> mpFirst;
    cJXAutoRefCount<cEffectOccupant> mpSecond;
    cTrafficManagerUnderTest mRead;
};

TEST_F(TrafficManagerRecord, CurrentLayerAndEffectsReadBackInOrder)
{
    MakeTwoAccidents();
    mManager.SelectLayer(5);
    const std::string bytes = WriteManager();

    ASSERT_TRUE(Read(bytes, mRead));
    EXPECT_EQ(mRead.GetCurrentLayer(), 5u);
    const auto& written = mManager.GetTrafficEffects()->GetEffects();
    const auto& read = mRead.GetTrafficEffects()->GetEffects();
    // The loop below steps through both lists together, and equal sizes keep `each` from running
    // past the end.
    ASSERT_EQ(read.size(), 2u);
    auto each = read.begin();
    for (const cVQMTrafficEffect& effect : written)
    {
        EXPECT_EQ(each->mX, effect.mX);
        EXPECT_EQ(each->mZ, effect.mZ);
        EXPECT_EQ(each->mOuter, effect.mOuter);
        EXPECT_EQ(each->mRemaining, effect.mRemaining);
        ++each;
    }
    // Saving what was read gives the same bytes.
    bool written2 = false;
    // This also covers saved bytes that the four comparisons above do not look at.
    EXPECT_EQ(Write(mRead, written2), bytes);
}

TEST_F(TrafficManagerRecord, StoredLayerChoosesTheCurrentEntry)
{
    struct Case
    {
        // `stored` is patched into the record and `current` is the layer expected after reading
        // it.
        uint32 stored;
        uint32 current;
    };
    // 0 means the first entry; a layer the list lacks leaves none.
    const Case cases[] = {{5, 5}, {10, 10}, {0, 1}, {11, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        cTrafficManagerUnderTest saved;
        saved.SelectLayer(c.stored);
        bool written = false;
        std::string bytes = Write(saved, written);
        ASSERT_TRUE(written);
        // The stored layer sits just before the effects' record.
        const size_t layerAt = bytes.size() - kEmptyEffectsBytes - 4;
        // Patching the bytes puts the exact number into the record, whatever SelectLayer made of
        // it, which matters for 0 and 11.
        bytes.replace(layerAt, 4, Words({c.stored}));
        cTrafficManagerUnderTest read;
        // Layer 3 is not among the expected results, so a read that left the layer alone would
        // fail each case.
        read.SelectLayer(3);
        ASSERT_TRUE(Read(bytes, read));
        EXPECT_EQ(read.GetCurrentLayer(), c.current);
    }
}

TEST_F(TrafficManagerRecord, StoredPathTypeGivesWayToTheKinds)
{
    bool written = false;
    cTrafficManagerUnderTest saved;
    std::string bytes = Write(saved, written);
    ASSERT_TRUE(written);
    // Counted from the end: 6 bytes of effects, 4 of layer and 4 of path type, so the path type
    // starts 14 bytes before the end.
    const size_t pathTypeAt = bytes.size() - kEmptyEffectsBytes - 8;
    // Proves the offset before the bytes there are overwritten; otherwise a moved field would make
    // the test patch something else.
    ASSERT_EQ(bytes.substr(pathTypeAt, 4), Words({cTrafficManagerUnderTest::kPathType}));
    bytes.replace(pathTypeAt, 4, Words({7}));
    ASSERT_TRUE(Read(bytes, mRead));
    EXPECT_EQ(mRead.GetKindPathType(), cTrafficManagerUnderTest::kPathType);
}

TEST_F(TrafficManagerRecord, VersionTwoHasNoEffects)
{
    MakeTwoAccidents();
    mManager.SelectLayer(4);
    const std::string bytes = AsVersion2(WriteManager(), EffectsBytes());
    ASSERT_TRUE(Read(bytes, mRead));
    EXPECT_EQ(mRead.GetCurrentLayer(), 4u);
    EXPECT_TRUE(mRead.GetTrafficEffects()->GetEffects().empty());
}

TEST_F(TrafficManagerRecord, RefusedRecordsKeepTheLayerAndAddNoEffects)
{
    MakeTwoAccidents();
    mManager.SelectLayer(5);
    const std::string bytes = WriteManager();
    // The first two keep the body and change the version to 1 or 4; the others keep the version
    // and end early, the third after 5 bytes.
    const std::string cases[] = {
        std::string("\x01\x00", 2) + bytes.substr(kTrafficVersionBytes),
        std::string("\x04\x00", 2) + bytes.substr(kTrafficVersionBytes),
        bytes.substr(0, kTrafficVersionBytes + 3),
        // The layer and effects cut off.
        bytes.substr(0, bytes.size() - EffectsBytes() - 2),
        bytes.substr(0, bytes.size() - 1),
    };
    for (const std::string& spoilt : cases)
    {
        cTrafficManagerUnderTest read;
        // The record holds layer 5, so a refused read that had already stored its layer would show
        // as something other than 3.
        read.SelectLayer(3);
        EXPECT_FALSE(Read(spoilt, read)) << spoilt.size();
        EXPECT_EQ(read.GetCurrentLayer(), 3u);
        // In the last case just one byte is lacking, so effects read before the failure must not
        // have reached the manager.
        EXPECT_TRUE(read.GetTrafficEffects()->GetEffects().empty());
    }
}
} // namespace
