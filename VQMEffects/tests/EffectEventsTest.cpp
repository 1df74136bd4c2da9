/*
 * Checks the one-off events an effect triggers, namely flashes, tints, shakes and the snowline,
 * and then the typed cheat that starts and stops effects. The event tests drive a cVQMEffectEvents
 * object directly and read its state back through the flash colour it returns or through a
 * recording overlay manager. The cheat tests need a running manager: the fixture installs an app
 * and a view in the globals, sends typed words as a message and looks at the manager's slots,
 * active effects and error report. What is installed in a global must be cleared again before the
 * object behind it goes away.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMEffects/cVQMEffectEvents.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/EffectMapsWorld.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"
#include "VQMEffects/tests/TestCollection.h"
#include "VQMLib/tests/Utility/FakeOverlayManager.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using tEvent = cVQMEffectDescription::cEventRec;
using tView = cVQMEffectEvents::cView;

// Colour and strength are lists sampled over the length. One entry in each keeps the light
// constant, so a test can tell the expected colour without interpolating.
cVQMLightDescription Light(float strength, cQ3DVector3 colour = {1.0f, 1.0f, 1.0f}, float length = 2.0f)
{
    return {{colour}, {strength}, length};
}

tEvent Event(uint32 flags, int32 index, float radius = 0.0f)
{
    tEvent event;
    event.mFlags = flags;
    event.mIndex = index;
    event.mRadius = radius;
    return event;
}

// The colour and alpha the flash shows after seconds, and whether it darkens.
struct cShown
{
    bool mShown = false;
    float mRGBA[4] = {};
    bool mDarkens = false;
};
// The last two arguments of FlashColour are filled by the call. The call also moves the flash on
// by the given seconds, so it can end a flash as well as read it.
cShown Shown(cVQMEffectEvents& events, const tView& view = {}, float seconds = 0.0f)
{
    cShown shown;
    shown.mShown = events.FlashColour(seconds, view, shown.mRGBA, shown.mDarkens);
    return shown;
}

// Keeps what the snowline code passes on. AddHeightMap returns 7 so that a test can see the same
// handle come back in later calls.
class cSnowOverlays : public cFakeOverlayManager
{
public:
    uint32 AddHeightMap(uint32 texture) override
    {
        mHeightMaps.push_back(texture);
        return 7;
    }
    void SetHeightMapParams(uint32 handle, float range, float base) override
    {
        mParams.push_back({handle, range, base});
    }
    struct cParams
    {
        uint32 handle;
        float range;
        float base;
    };
    std::vector<uint32> mHeightMaps;
    std::vector<cParams> mParams;
};
} // namespace

// The event indices refer to the light table in order of adding, so 0 is red and 1 is blue. Both
// flashes start from one call, and the second replaces the first instead of blending with it: red
// reads 0 and blue 1.
TEST(EffectEvents, OfTwoFlashesOnlyTheSecondShows)
{
    cTestCollection collection;
    collection.AddLightDescription("red", Light(1.0f, {1, 0, 0}));
    collection.AddLightDescription("blue", Light(1.0f, {0, 0, 1}));
    cVQMEffectDescription boom;
    boom.mEvents = {Event(tEvent::kFlash, 0), Event(tEvent::kFlash, 1), Event(tEvent::kShake, 9)};
    collection.AddEffectDescription("boom", boom);
    // Declared before the effect, so that the owner is destroyed after the effect that points to
    // it.
    cCountingOwner owner;
    cJXAutoRefCount<cVQMVisualEffect> effect(new cVQMVisualEffect(&owner));
    effect->SetDescriptionIndex(0);

    cVQMEffectEvents events;
    events.Start(*effect, collection, nullptr);
    const cShown shown = Shown(events);
    ASSERT_TRUE(shown.mShown);
    EXPECT_EQ(shown.mRGBA[0], 0.0f);
    EXPECT_EQ(shown.mRGBA[2], 1.0f);
    EXPECT_EQ(effect->ShakeID(), 0u) << "a shake outside the table starts nothing";
}

TEST(EffectEvents, FlashesBrightenDarkenAndFadeWithDistanceAndZoom)
{
    cVQMEffectEvents events;
    // A negative strength darkens. Its size becomes the alpha, 0.5, and its sign is reported
    // through mDarkens, while the red of 0.2 is shown as 0.4.
    events.StartScreenFlash(Light(-0.5f, {0.2f, 0.4f, 1.0f}), nullptr, 0.0f);
    cShown shown = Shown(events);
    ASSERT_TRUE(shown.mShown);
    EXPECT_TRUE(shown.mDarkens);
    EXPECT_FLOAT_EQ(shown.mRGBA[0], 0.4f);
    EXPECT_FLOAT_EQ(shown.mRGBA[3], 0.5f);

    const cQ3DVector2 epicentre{100.0f, 200.0f};
    // The view sits on the epicentre in both rounds, so distance takes nothing away and zoom alone
    // lowers the alpha, from 1 at zoom 4 to 0.36 at zoom 2.
    for (const auto& [zoom, strength] : {std::pair{4, 1.0f}, std::pair{2, 0.36f}})
    {
        events.StartScreenFlash(Light(1.0f), &epicentre, 10.0f);
        shown = Shown(events, {zoom, epicentre, 2.0f});
        ASSERT_TRUE(shown.mShown) << zoom;
        EXPECT_FLOAT_EQ(shown.mRGBA[3], strength) << zoom;
    }
    events.StartScreenFlash(Light(1.0f), &epicentre, 10.0f);
    // The view is 130 - 100 = 30 units from the epicentre, beyond the radius of 10.
    EXPECT_FALSE(Shown(events, {4, {130.0f, 200.0f}, 1.0f}).mShown) << "outside its radius";
    EXPECT_FALSE(Shown(events, {4, epicentre, 1.0f}, 3.0f).mShown) << "over after its length";
    EXPECT_FALSE(events.Flash().IsRunning());
}

// The refused lights have a length of 0, no colours or no strengths. Their lengths differ from the
// running flash's 2 seconds, so mLength shows that none of them took its place.
TEST(EffectEvents, LightsThatCannotBeSampledStartNothing)
{
    cVQMEffectEvents events;
    events.StartScreenFlash(Light(1.0f), nullptr, 0.0f);
    events.StartScreenFlash(Light(1.0f, {1, 1, 1}, 0.0f), nullptr, 0.0f);
    events.StartScreenFlash({{}, {1.0f}, 1.0f}, nullptr, 0.0f);
    EXPECT_FLOAT_EQ(events.Flash().mLength, 2.0f) << "the running flash stays";
    events.StartLightingTint({{{1, 0, 0}}, {}, 1.0f});
    EXPECT_FALSE(events.Tint().IsRunning());
    // Progress is spread over the gaps between entries: 0.75 * 2 = 1.5, halfway between the
    // entries 1 and 3, which gives 2.
    EXPECT_EQ(cVQMEffectEvents::Sample(std::vector<float>{0.0f, 1.0f, 3.0f}, 0.75f), 2.0f);
    EXPECT_EQ(cVQMEffectEvents::Sample(std::vector<float>{0.0f, 1.0f}, 7.0f), 1.0f) << "progress held to 1";
}

// The snowline is lowest, 300, in the winter of a hemisphere and highest, 600, in its summer, half
// a year apart. Updates do nothing until the state is switched on, which registers the height map
// and yields the handle that later updates use.
TEST(EffectEvents, TheSnowlineFollowsTheSeasonsOfTheHemisphere)
{
    cSnowOverlays overlays;
    cVQMEffectEvents events;
    events.UpdateSnowline(1, 1, &overlays);
    EXPECT_TRUE(overlays.mParams.empty()) << "off";
    events.SetSnowlineState(true, &overlays);
    ASSERT_EQ(overlays.mHeightMaps, std::vector<uint32>{0x07F94207});
    struct cCase
    {
        uint32 day;
        uint32 hemisphere;
        float altitude;
    };
    // The third row asks for the 600 that the second has already set. Small changes aren't passed
    // on, so the check reads the last entry passed, whichever row it came from.
    for (const cCase& c :
         {cCase{1, 1, 300.0f}, cCase{183, 1, 600.0f}, cCase{1, 2, 600.0f}, cCase{183, 2, 300.0f}})
    {
        events.UpdateSnowline(c.day, c.hemisphere, &overlays);
        ASSERT_FALSE(overlays.mParams.empty());
        EXPECT_NEAR(overlays.mParams.back().base, c.altitude, 0.5f) << c.day << " " << c.hemisphere;
        EXPECT_EQ(overlays.mParams.back().range, 200.0f);
        EXPECT_EQ(overlays.mParams.back().handle, 7u);
    }
    const size_t passed = overlays.mParams.size();
    // Day 180 lies three days from day 183, whose altitude was passed last, so the change is too
    // small to send.
    events.UpdateSnowline(180, 2, &overlays);
    EXPECT_EQ(overlays.mParams.size(), passed) << "a change of 8 m or less";
    events.SetSnowlineState(false, &overlays);
    EXPECT_FALSE(events.IsSnowlineOn());
}

namespace
{
class cDebugApp : public cNullVQMApp
{
public:
    bool GetDebugFunctionalityEnabled() const override { return true; }
};

// Starts as "none" so that a test can tell an empty report, which a good command sets, from no
// report at all.
class cReportingView : public cUncounted<cNullView3DWin>
{
public:
    void SetErrorReportString(const char* text) override { mReport = text; }
    std::string mReport = "none";
};

class EffectCheat : public cEffectsManagerFixture
{
protected:
    // The globals point at members of this fixture, so TearDown resets them before those members
    // are destroyed. "boom" has no components, only a chain to "fire".
    void SetUp() override
    {
        cEffectsManagerFixture::SetUp();
        WL::spVQM = &mApp;
        WL::spView3D = &mView;
        ASSERT_TRUE(mManager->Init());
        mManager->AddEffectDescription("fire", cVQMEffectDescription());
        cVQMEffectDescription boom;
        boom.mChainEffect = "fire";
        mManager->AddEffectDescription("boom", boom);
    }
    void TearDown() override
    {
        WL::spVQM = nullptr;
        WL::spView3D = nullptr;
        cEffectsManagerFixture::TearDown();
    }
    // The message holds the address of a local string, so it must be handled before this returns.
    // Calling DoMessage directly makes that so.
    void Type(const char* words)
    {
        cJXString typed(words);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMEffectsManager::kMsgCheatEntered);
        message->SetData1(cVQMEffectsManager::kEffectCheatID);
        message->SetVoid2(&typed);
        mManager->DoMessage(message);
    }
    // The slot list grows only as far as the highest slot used, so a slot beyond its end gives
    // null instead of an invalid read. The casts go through the interface to reach the concrete
    // class.
    cVQMVisualEffect* Slot(size_t slot)
    {
        const auto& slots = mManager->CheatEffects();
        return slot < slots.size()
                   ? static_cast<cVQMVisualEffect*>(static_cast<cIVQMVisualEffect*>(slots[slot]))
                   : nullptr;
    }
    size_t Named(const char* name) const
    {
        size_t count = 0;
        for (const cVQMVisualEffect* effect : mManager->ActiveEffects())
            count += effect->Name() == name;
        return count;
    }

    cDebugApp mApp;
    cReportingView mView;
};
} // namespace

// The references in first and second keep both effects alive after their slots are taken over, so
// their state can still be read. The word softStop applies to the effect already in the slot, not
// to the one being started; without it the old effect is stopped hard.
TEST_F(EffectCheat, ASlotsEffectStopsSoftlyOrHardBeforeTheNextTakesIt)
{
    Type("Effect 3 fire 10 20");
    cJXAutoRefCount<cVQMVisualEffect> first(Slot(3));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsStarted());
    EXPECT_EQ(mView.mReport, "");
    Type("Effect 3 softStop fire");
    EXPECT_TRUE(first->IsStopping()) << "stopped softly";
    cJXAutoRefCount<cVQMVisualEffect> second(Slot(3));
    ASSERT_NE(second, first);
    Type("Effect 3 fire");
    EXPECT_FALSE(second->IsStarted());
    EXPECT_FALSE(second->IsStopping()) << "stopped hard";

    Type("Effect nosuch");
    EXPECT_EQ(mView.mReport, "No such effect");
    Type("Effect 300 fire");
    // Slot 3 made the list four long, and the refused slot must not lengthen it.
    EXPECT_EQ(mManager->CheatEffects().size(), 4u) << "a slot above 255 is refused";
}

TEST_F(EffectCheat, ShowMapsTogglesTheirDrawingAndClearMapsEmptiesThem)
{
    // Started again over a terrain, so that the manager has maps.
    mManager->Shutdown();
    cGridTerrain ground;
    WL::spTerrain = &ground;
    ASSERT_TRUE(mManager->Init());
    cIVQMEffectMaps* maps = mManager->GetEffectMaps();
    ASSERT_NE(maps, nullptr);
    // The map has to hold something before the toggles, so that the test can show that drawing
    // leaves the heights alone and that only clearing sets vertex (2, 2) from 12 back to 0.
    maps->AddRectToMap(1, {2, 2, 3, 3}, 12.0f, 0);
    EXPECT_FALSE(mManager->IsShowingMaps());
    Type("Effect showMaps");
    EXPECT_TRUE(mManager->IsShowingMaps());
    Type("Effect showMaps");
    EXPECT_FALSE(mManager->IsShowingMaps());
    EXPECT_EQ(maps->MapVertexHeight(1, 2, 2), 12.0f);
    Type("Effect clearMaps");
    EXPECT_EQ(maps->MapVertexHeight(1, 2, 2), 0.0f);
    // The manager is shut down while the terrain still exists, because ground is local and goes
    // away at the end of the test.
    mManager->Shutdown();
    WL::spTerrain = nullptr;
}

// The numbers include fractions and a negative one. The test asks that they are accepted and that
// the effect starts in slot 1.
TEST_F(EffectCheat, FourNumbersGiveTheCellRectangle)
{
    Type("Effect 1 fire 1.9 2.5 -3.7 4");
    ASSERT_NE(Slot(1), nullptr);
    EXPECT_TRUE(Slot(1)->IsStarted());
}

// Two starts are expected. Stop launches "fire" at once, and CheckIfStopped launches it again when
// it finds the stopping effect finished, which a "boom" without components is straight away.
TEST_F(EffectCheat, ASoftStopStartsTheChainEffectAtTheStopAndAtTheEnd)
{
    cJXAutoRefCount<cVQMVisualEffect> boom = Made("boom");
    boom->Start(cIVQMVisualEffect::kTransitionSoft);
    boom->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_EQ(Named("fire"), 1u);
    boom->CheckIfStopped();
    EXPECT_EQ(Named("fire"), 2u);
}
