/*
 * Tests a prop that draws a decal on the terrain: how texture and position give its box, when its
 * overlay is added or dropped, how opacity fades advance and end, and what survives saving. The
 * fake world supplies overlay managers that record what they are given. A decal is usually
 * initialised, given a texture and perhaps a fade, and then flagged as shown, which adds the
 * overlay; tick messages then move the fade along. A deleting fade makes the decal hold a
 * reference to itself, so several tests follow its count or its destruction.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"

#include <gtest/gtest.h>

namespace
{
using Decal = cVQMPropOccupantTerrainDecal;
constexpr cHBPersistResourceKey kScorchKey{0x7AB50E44, 0x891B0E1A, 0x1234};

// Notes its own destruction.
class cWatchedDecal : public cVQMPropOccupantTerrainDecal
{
public:
    // The flag is held by reference and written by the destructor, so it must outlive the decal
    // and start as false.
    explicit cWatchedDecal(bool& gone) : mGone(gone) {}

protected:
    ~cWatchedDecal() override { mGone = true; }

private:
    bool& mGone;
};

// Reads the reference count without changing it, as Release returns what is left: with one holder
// the count goes to 2 and back, and the result is 1.
template <class T> uint32 DecalReferences(T& object)
{
    object.AddRef();
    return object.Release();
}

class TerrainDecalProp : public PropDecalWorldWithTicks
{
protected:
    // A new, initialised decal of the test texture and size.
    cJXAutoRefCount<Decal> MakeDecal(float size = 20.0f)
    {
        // The smart pointer holds its reference before Init runs, so a reference taken and
        // returned inside Init cannot free the decal.
        cJXAutoRefCount<Decal> decal(new Decal);
        decal->Init();
        decal->SetDecalTexture(kScorchKey, size);
        return decal;
    }

    // A decal in the city, with one reference for the caller, that notes
    // its destruction.
    Decal* MakeWatchedDecalInCity(bool& gone)
    {
        // A raw pointer, because the tests give up their reference by hand and go on using the
        // decal while it keeps itself alive.
        Decal* decal = new cWatchedDecal(gone);
        decal->AddRef();
        decal->Init();
        decal->SetDecalTexture(kScorchKey, 20.0f);
        EXPECT_TRUE(decal->PlaceInOccupantManager(true));
        return decal;
    }

    void TickFor(Decal& decal, int ticks, float milliseconds)
    {
        for (int i = 0; i < ticks; ++i)
            decal.DoMessage(Tick(milliseconds));
    }

    std::vector<uint8> Saved(Decal& decal)
    {
        cJXMemOStream out;
        EXPECT_TRUE(decal.Write(out));
        return out.GetBytes();
    }
};

TEST_F(TerrainDecalProp, TheTextureSetsASquareBoxThatMovesWithThePosition)
{
    cJXAutoRefCount<Decal> decal(new Decal);
    decal->SetDecalTexture(kScorchKey, 20.0f);
    float min[3];
    float max[3];
    // The box needs no Init. A size of 20 reaches 10 to each side of the centre, with a thin
    // height around 0.
    decal->GetBoundingBox(min, max);
    EXPECT_FLOAT_EQ(min[0], -10.0f);
    EXPECT_FLOAT_EQ(min[1], -0.1f);
    EXPECT_FLOAT_EQ(max[2], 10.0f);
    EXPECT_FLOAT_EQ(max[1], 0.1f);

    const float position[3] = {100.0f, 5.0f, 200.0f};
    // Across the ground the box stays centred: 100 - 10 = 90 and 100 + 10 = 110. In height it now
    // stands on the position, from 5.0 to 5.2, and is as thick as before.
    decal->SetPosition(position);
    decal->GetBoundingBox(min, max);
    EXPECT_FLOAT_EQ(min[0], 90.0f);
    EXPECT_FLOAT_EQ(min[1], 5.0f);
    EXPECT_FLOAT_EQ(min[2], 190.0f);
    EXPECT_FLOAT_EQ(max[0], 110.0f);
    EXPECT_FLOAT_EQ(max[1], 5.2f);
    EXPECT_FLOAT_EQ(max[2], 210.0f);

    decal->Init();
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    ASSERT_EQ(Manager(cITRNTerrainView::kStaticLand).Live().size(), 1u);
    const auto& added = *Manager(cITRNTerrainView::kStaticLand).Live()[0];
    EXPECT_EQ(added.key, kScorchKey);
    EXPECT_FLOAT_EQ(added.info.x, 100.0f);
    EXPECT_FLOAT_EQ(added.info.z, 200.0f);
    EXPECT_FLOAT_EQ(added.info.size, 20.0f);
}

TEST_F(TerrainDecalProp, TheFadeRateChoosesTheStaticOrTheDynamicManager)
{
    // The rates are (1 - 0) / 20 = 0.05 and (0 - 1) / 5 = -0.2. The slow fade belongs to the
    // static manager and the quick one to the dynamic manager.
    struct Case
    {
        float duration, from, to;
        int manager;
    };
    for (const Case& c : {Case{20.0f, 0.0f, 1.0f, cITRNTerrainView::kStaticLand},
                          Case{5.0f, 1.0f, 0.0f, cITRNTerrainView::kDynamicLand}})
    {
        cJXAutoRefCount<Decal> decal = MakeDecal();
        // Set before the decal is shown, so that the rate is known when the overlay is added.
        decal->SetOpacityFade(c.duration, Decal::kHold, c.from, c.to);
        decal->SetFlag(cIVQMOccupant::kFlagShown);
        EXPECT_EQ(Manager(c.manager).Live().size(), 1u) << "rate " << (c.to - c.from) / c.duration;
        // No tick has arrived yet, and the overlay has alpha 1 in both cases, even though the
        // first fade starts from 0.
        EXPECT_FLOAT_EQ(Manager(c.manager).Live()[0]->alpha, 1.0f);
        decal->Shutdown();
        EXPECT_TRUE(Manager(c.manager).Live().empty());
    }
}

TEST_F(TerrainDecalProp, HidingAndShowingSwitchTheOverlayAndSizeChangesReachIt)
{
    cJXAutoRefCount<Decal> decal = MakeDecal();
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    decal->ClearFlag(cIVQMOccupant::kFlagShown);
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    // The first SetFlag added the overlay. Hiding and showing afterwards act on that same overlay,
    // handle 0, instead of removing it and adding another.
    const auto& calls = Manager(cITRNTerrainView::kStaticLand).mCalls;
    using Call = cFakeOverlayManager::Call;
    EXPECT_EQ(calls, (std::vector<Call>{{Call::kDisable, 0}, {Call::kEnable, 0}}));

    decal->SetDecalSize(30.0f);
    decal->SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(Manager(cITRNTerrainView::kStaticLand).mDecals[0].info.size, 30.0f);
    EXPECT_FLOAT_EQ(Manager(cITRNTerrainView::kStaticLand).mDecals[0].alpha, 0.5f);
    float min[3];
    float max[3];
    decal->GetBoundingBox(min, max);
    // A box that followed SetDecalSize would reach 30 / 2 = 15.
    EXPECT_FLOAT_EQ(max[0], 10.0f) << "the box keeps the texture's size";
}

TEST_F(TerrainDecalProp, NoTextureOrNoSizeOrNoViewAddsNoOverlay)
{
    cJXAutoRefCount<Decal> noSize = MakeDecal(0.0f);
    noSize->SetFlag(cIVQMOccupant::kFlagShown);
    cJXAutoRefCount<Decal> noTexture(new Decal);
    noTexture->Init();
    // A key whose last number is 0 counts as no texture, although the size is valid.
    noTexture->SetDecalTexture({0x7AB50E44, 0x891B0E1A, 0}, 20.0f);
    noTexture->SetFlag(cIVQMOccupant::kFlagShown);
    // Taken away only after the other two decals were tried, so that each of the three lacks
    // exactly one thing.
    WL::spTerrain = nullptr;
    cJXAutoRefCount<Decal> noView = MakeDecal();
    noView->SetFlag(cIVQMOccupant::kFlagShown);
    noView->SetOpacity(0.5f);
    EXPECT_TRUE(Manager(cITRNTerrainView::kStaticLand).mDecals.empty());
    // The opacity is stored in the decal even when there is no overlay to pass it to.
    EXPECT_FLOAT_EQ(noView->GetOpacity(), 0.5f);
}

TEST_F(TerrainDecalProp, AFadeEndsAfterItsDurationOfTicksAndDropsItsOverlay)
{
    cJXAutoRefCount<Decal> decal = MakeDecal();
    // Filed in the city so that the later checks can show that dropping the overlay leaves the
    // prop in place.
    ASSERT_TRUE(decal->PlaceInOccupantManager(true));
    decal->SetOpacityFade(2.2f, Decal::kDropOverlay, 0.0f, 1.0f);
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_EQ(mTicks->mTickables, 1);
    cFakeOverlayManager& manager = Manager(cITRNTerrainView::kDynamicLand);

    // 11 ticks of 100 ms make 1.1 s, half of the 2.2 s, so the opacity is halfway from 0 to 1.
    TickFor(*decal, 11, 100.0f);
    ASSERT_EQ(manager.Live().size(), 1u);
    EXPECT_NEAR(manager.Live()[0]->alpha, 0.5f, 1e-4f);
    TickFor(*decal, 10, 100.0f);
    EXPECT_EQ(manager.Live().size(), 1u) << "2.1 s of a 2.2 s fade";
    // Brings the total to 2.3 s, clearly past the end, so rounding in the summed tick times cannot
    // leave the fade just short.
    TickFor(*decal, 2, 100.0f);
    EXPECT_TRUE(manager.Live().empty());
    EXPECT_EQ(decal->GetDecalHandle(), cITRNOverlayManager::kInvalidHandle);
    EXPECT_TRUE(decal->IsFlagSet(cIVQMOccupant::kFlagFiled));
    EXPECT_TRUE(mOccupants.mRemoved.empty());
    // A tick after the end must do no harm, as the decal is still alive and initialised.
    TickFor(*decal, 1, 100.0f);
    EXPECT_TRUE(decal->IsInitialized());
}

TEST_F(TerrainDecalProp, ADeletingFadeTakesTheDecalOutOfTheCityAndFreesIt)
{
    bool gone = false;
    Decal* decal = MakeWatchedDecalInCity(gone);
    decal->SetOpacityFade(1.0f, Decal::kDeleteProp, 1.0f, 0.0f);
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    // Gives up the test's own reference. From here on the pointer is valid only while the fade
    // runs.
    decal->Release();
    ASSERT_FALSE(gone) << "the decal holds itself while it fades";

    decal->DoMessage(Tick(600.0f));
    EXPECT_FALSE(gone);
    // 0.6 s and 0.6 s pass the 1 s duration, and the decal is freed inside this call. The checks
    // below therefore read only the flag and the fakes.
    decal->DoMessage(Tick(600.0f));
    EXPECT_TRUE(gone);
    EXPECT_EQ(mOccupants.mRemoved.size(), 1u);
    EXPECT_EQ(mTicks->mTickables, 0);
    EXPECT_TRUE(Manager(cITRNTerrainView::kDynamicLand).Live().empty());
}

TEST_F(TerrainDecalProp, AFadeOfNoDurationAppliesItsEndAtOnce)
{
    cJXAutoRefCount<Decal> decal = MakeDecal();
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    // With no duration the end opacity is set within this call and reaches the overlay already
    // shown. Dropping that overlay still waits for the next tick.
    decal->SetOpacityFade(0.0f, Decal::kDropOverlay, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(decal->GetOpacity(), 0.25f);
    EXPECT_FLOAT_EQ(Manager(cITRNTerrainView::kStaticLand).mDecals[0].alpha, 0.25f);
    decal->DoMessage(Tick(16.0f));
    EXPECT_TRUE(Manager(cITRNTerrainView::kStaticLand).Live().empty());
}

TEST_F(TerrainDecalProp, AFadeThatEndsWhereItStartsCompletesOnTheNextTick)
{
    bool gone = false;
    Decal* decal = MakeWatchedDecalInCity(gone);
    decal->SetFlag(cIVQMOccupant::kFlagShown);
    // Start and end are equal, so the rate is 0 and the opacity never moves. The fade must not
    // wait out its 3 s: a single tick of 16 ms completes it.
    decal->SetOpacityFade(3.0f, Decal::kDeleteProp, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(decal->GetOpacity(), 0.5f);
    decal->Release();
    ASSERT_FALSE(gone);

    decal->DoMessage(Tick(16.0f));
    EXPECT_TRUE(gone) << "nothing is left to fade";
    EXPECT_EQ(mOccupants.mRemoved.size(), 1u);
    EXPECT_EQ(mTicks->mTickables, 0);
}

TEST_F(TerrainDecalProp, OnlyTheAnimationTickIsTheDecalsMessage)
{
    cJXAutoRefCount<Decal> decal = MakeDecal();
    EXPECT_TRUE(decal->DoMessage(Tick(16.0f))) << "a tick without an overlay does nothing";
    EXPECT_FALSE(decal->DoMessage(Message(0x26D31EC1)));
    void* target = nullptr;
    ASSERT_TRUE(decal->QueryInterface(0x452294AA, &target));
    EXPECT_EQ(target, static_cast<cIHBMessageTarget2*>(decal));
    // Returns the reference that QueryInterface gave along with the pointer.
    decal->Release();
}

TEST_F(TerrainDecalProp, ALoadedDecalHoldsItselfAgainAndForgetsItsOldHandle)
{
    std::vector<uint8> bytes;
    {
        cJXAutoRefCount<Decal> saved = MakeDecal();
        saved->SetOpacityFade(10.0f, Decal::kDeleteProp, 1.0f, 0.0f);
        saved->SetFlag(cIVQMOccupant::kFlagShown);
        ASSERT_NE(saved->GetDecalHandle(), cITRNOverlayManager::kInvalidHandle);
        // Saved while the overlay exists, so a loaded decal that took over the old handle would be
        // noticed.
        bytes = Saved(*saved);
        // Ends the deleting fade's hold on the decal, which would otherwise outlive this block.
        saved->Shutdown();
    }
    // Reset so that the count below comes from the loaded decal alone.
    mTicks->mTickables = 0;
    cJXAutoRefCount<Decal> loaded(new Decal);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_EQ(loaded->GetDecalHandle(), cITRNOverlayManager::kInvalidHandle);
    // Reading takes no reference. Init does, raising the count from 1 to 2 because the restored
    // fade is a deleting one, and Shutdown gives it back.
    EXPECT_EQ(DecalReferences(*loaded), 1u);
    loaded->Init();
    EXPECT_EQ(DecalReferences(*loaded), 2u);
    EXPECT_EQ(mTicks->mTickables, 1);
    loaded->Shutdown();
    EXPECT_EQ(DecalReferences(*loaded), 1u);
    EXPECT_EQ(mTicks->mTickables, 0);
}

TEST_F(TerrainDecalProp, RecordsOfAnotherVersionAreRefused)
{
    cJXAutoRefCount<Decal> saved = MakeDecal();
    std::vector<uint8> bytes = Saved(*saved);
    for (uint16 version : {2, 4})
    {
        // The version opens the record, so changing the first byte is enough. The other bytes stay
        // valid, which leaves the version as the only ground for refusal.
        bytes[0] = uint8(version);
        cJXAutoRefCount<Decal> loaded(new Decal);
        cJXMemIStream in(bytes.data(), bytes.size());
        EXPECT_FALSE(loaded->Read(in)) << version;
    }
}
} // namespace
