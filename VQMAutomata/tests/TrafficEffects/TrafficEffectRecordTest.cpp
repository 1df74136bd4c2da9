/*
 * Writes a manager's effects to a record and reads them into another manager, checking what
 * survives and what is refused. A small wrapper lets the manager pass as a serializable object.
 * SaveRecord and LoadRecord take it through a named save, while Write and Read work on the bare
 * bytes so that they can be spoilt first. MakeTwoEffects always lists the accident before the
 * player's effect, and the tests rely on that order.
 */
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/TrafficEffects/TrafficEffectWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
// The effects' record as a saved record of its own.
class cSavedTrafficEffects : public cIHBSerializable
{
public:
    explicit cSavedTrafficEffects(cVQMTrafficEffectManager& effects) : mEffects(effects) {}
    bool QueryInterface(uint32, void**) override { return false; }
    // The count is a constant because the wrapper lives on the stack; nobody who releases it may
    // delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Write(cIHBOStream& stream) const override { return mEffects.Write(stream); }
    bool Read(cIHBIStream& stream) override { return mEffects.Read(stream); }
    uint32 GetHBCLSID() const override { return 0x7E57EFF1; }

private:
    // Held by reference, so the manager has to outlive the wrapper.
    cVQMTrafficEffectManager& mEffects;
};

class TrafficEffectRecordTest : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        // The base has to be set up before the class is registered.
        RegisterRecordAutomatonClass();
    }
    // The effects let their saved objects go before the save's leak check.
    void TearDown() override
    {
        mWorld.mEffects.Shutdown();
        AutomatonRecordTest::TearDown();
    }

    // An accident at cells (10, 10)-(11, 11) with controllers and 12 s left,
    // then a player's effect without end at (0, 0).
    void MakeTwoEffects(cVQMTrafficEffectManager& effects)
    {
        mpCrashed = new cEffectOccupant;
        mpCrashed->mCells = {10, 10, 11, 11};
        effects.CreateAccident(mpCrashed, 2, 12000);
        mpDriven = new cEffectOccupant;
        effects.CreateEffect(0, 0, 5, mpDriven);
    }

    cTrafficEffectWorld mWorld;
    cJXAutoRefCount<cEffectOccupant> mpCrashed;
    cJXAutoRefCount<cEffectOccupant> mpDriven;
};

void ExpectSameEffect(const cVQMTrafficEffect& read, const cVQMTrafficEffect& written)
{
    EXPECT_EQ(read.mX, written.mX);
    EXPECT_EQ(read.mZ, written.mZ);
    EXPECT_EQ(read.mRadius, written.mRadius);
    EXPECT_EQ(read.mInner, written.mInner);
    EXPECT_EQ(read.mOuter, written.mOuter);
    EXPECT_EQ(read.mbControllers, written.mbControllers);
    EXPECT_EQ(read.mRemaining, written.mRemaining);
    // The occupant is checked for presence alone, since the one read back need not be the same
    // object as the one written.
    EXPECT_NE(read.mpOccupant, nullptr);
}
} // namespace

TEST_F(TrafficEffectRecordTest, TwoEffectsReadBackInOrderAfterWhatWasThere)
{
    MakeTwoEffects(mWorld.mEffects);
    cSavedTrafficEffects saved(mWorld.mEffects);
    SaveRecord("effects.dat", kAutomatonKey, saved);

    cVQMTrafficEffectManager read;
    // An effect that is there beforehand shows that reading appends: three in the end, with the
    // loaded ones second and third.
    read.CreateEffect(30, 30, 1, nullptr);
    cSavedTrafficEffects loaded(read);
    ASSERT_TRUE(LoadRecord("effects.dat", kAutomatonKey, cVQMCOMSerializer::kCurrentSaveVersion, loaded));
    ASSERT_EQ(read.GetEffects().size(), 3u);
    auto each = std::next(read.GetEffects().begin());
    ExpectSameEffect(*each, mWorld.mEffects.GetEffects().front());
    ExpectSameEffect(*std::next(each), mWorld.mEffects.GetEffects().back());
    // Controllers are not made again after loading.
    EXPECT_EQ(mWorld.mControllers.mAdded.size(), 1u);
}

TEST_F(TrafficEffectRecordTest, RefusedRecordsAddNothing)
{
    MakeTwoEffects(mWorld.mEffects);
    bool written = false;
    const std::string bytes = Write(cSavedTrafficEffects(mWorld.mEffects), written);
    ASSERT_TRUE(written);

    // The first case changes the two leading bytes, the second puts 1000 in the four-byte count
    // behind them, and the third loses its last byte. In that last case the first effect is still
    // complete in the bytes, yet it is not kept either: a record is taken whole or not at all. The
    // explicit length of 2 is needed because the literal contains a zero byte.
    const std::string cases[] = {
        std::string("\x02\x00", 2) + bytes.substr(2),
        // More effects than the bytes left could hold.
        bytes.substr(0, 2) + Words({1000}) + bytes.substr(6),
        bytes.substr(0, bytes.size() - 1),
    };
    for (const std::string& spoilt : cases)
    {
        cVQMTrafficEffectManager read;
        cSavedTrafficEffects loaded(read);
        EXPECT_FALSE(Read(spoilt, loaded));
        EXPECT_TRUE(read.GetEffects().empty());
    }
}

TEST_F(TrafficEffectRecordTest, EffectWhoseOccupantDoesNotReadIsDropped)
{
    // A saved object that comes back as no occupant.
    Node stranger(new cTestNode(kClassA));
    // Created first, so that the reader meets the bad occupant before the good ones and has to
    // carry on past it.
    mWorld.mEffects.CreateEffect(4, 4, 1, static_cast<cIVQMOccupant*>(stranger.operator->()));
    MakeTwoEffects(mWorld.mEffects);
    SaveRecord("stranger.dat", kAutomatonKey, cSavedTrafficEffects(mWorld.mEffects));

    cVQMTrafficEffectManager read;
    cSavedTrafficEffects loaded(read);
    ASSERT_TRUE(LoadRecord("stranger.dat", kAutomatonKey, cVQMCOMSerializer::kCurrentSaveVersion, loaded));
    // Three were written and two remain, and the load still succeeds. The front one has its centre
    // at x = 10, so it is the accident.
    ASSERT_EQ(read.GetEffects().size(), 2u);
    EXPECT_EQ(read.GetEffects().front().mX, 10);
}
