#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/tests/DataViews/DataViewWorld.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <map>

namespace
{
constexpr uint32 kPropHighlightKind = 0x4A0B47E9;
constexpr uint32 kPropEffectName = 0x4A0B47EA;
constexpr uint32 kPropRingColor = 0x4A0B47EE;
constexpr uint32 kPropFootprintColor = 0x4A0B47EF;
constexpr uint32 kFireStationsKind = 3;
constexpr uint32 kCrimeHotspotKind = 5;
constexpr uint32 kFireView = 5;
constexpr uint32 kCrimeView = 6;

// A building that shows whether it is lit, on the city cells it covers.
class cLitBuilding : public cTestCounted<cFakeOccupant>
{
public:
    cLitBuilding(int x1, int z1, int x2, int z2) : mCells{x1, z1, x2, z2}
    {
        mMin[0] = float(x1) * 16.0f;
        mMin[2] = float(z1) * 16.0f;
        mMax[0] = float(x2 + 1) * 16.0f;
        mMax[2] = float(z2 + 1) * 16.0f;
    }
    int GetHighlight() const override { return mHighlight; }
    void SetHighlight(int kind, bool) override { mHighlight = kind; }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }

    VQMRect<int> mCells;
    int mHighlight = 0;
};

// Fire stations with the coverage radius a test gives each.
class cFireStations : public cTestCounted<cNullVQMFireProtectionSimulator>
{
public:
    void GetFireStations(ilist<cIVQMOccupant*>& stations) override
    {
        stations.clear();
        for (cLitBuilding* station : mStations)
        {
            station->AddRef();
            stations.push_back(station);
        }
    }
    bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) override
    {
        mLevel = level;
        first = 0.0f;
        radius = mRadius[station];
        return true;
    }
    std::vector<cLitBuilding*> mStations;
    std::map<cIVQMOccupant*, float> mRadius;
    float mLevel = 0.0f;
};
// A crime simulator whose worst spot a test chooses; none at first.
class cCrimeHotspot : public cTestCounted<cNullVQMCrimeSimulator>
{
public:
    bool GetCrimeHotspot(uint8* value, int32* x, int32* z) const override
    {
        if (!mbSome)
            return false;
        *value = 200;
        *x = mX;
        *z = mZ;
        return true;
    }
    bool mbSome = false;
    int32 mX = 0, mZ = 0;
};
} // namespace

// A 32 × 32 cell city under a 64-pixel legend map, fire stations and an
// effects manager.
class DataViewHighlightTest : public DataViewWorld
{
protected:
    void SetUp() override
    {
        DataViewWorld::SetUp();
        WL::spFireProtectionSim = &mFire;
        WL::spEffectsManager = &mEffects;
        mFire.mStations = {&mNear, &mFar};
        mFire.mRadius[&mNear] = 64.0f;
        cKZPropertyHolder& view = Exemplar(kFireView);
        cKZPropertyHelp::SetPropertyValue(&view, kPropSource, uint32(11));
        cKZPropertyHelp::SetPropertyValue(&view, kPropHighlightKind, kFireStationsKind);
        cKZPropertyHelp::SetPropertyValue(&view, kPropEffectName, cJXString("glow"));
        cKZPropertyHelp::SetPropertyValue(&view, kPropFootprintColor, uint32(0xFF0000FF));
        cKZPropertyHelp::SetPropertyValue(&view, kPropRingColor, uint32(0xFFFFFFFF));
        Exemplar(7);
    }
    void TearDown() override
    {
        DataViewWorld::TearDown();
        WL::spEffectsManager = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spCrimeSim = nullptr;
    }
    const cFakeVisualEffect& Effect(size_t i) const { return *mEffects.mMade.at(i); }

    cSizedCity mCity{32, 32};
    cFireStations mFire;
    cFakeEffectsManager mEffects;
    cLitBuilding mNear{4, 4, 5, 5};
    cLitBuilding mFar{20, 24, 20, 24};
};

TEST_F(DataViewHighlightTest, KeptBuildingsKeepTheirRecordsAndDroppedOnesAreUnlit)
{
    mpMapView->PushView(kFireView);
    ASSERT_EQ(mpMapView->GetHighlights().size(), 2u);
    EXPECT_EQ(mNear.mHighlight, 1);
    EXPECT_EQ(mFar.mHighlight, 1);
    EXPECT_FLOAT_EQ(mFire.mLevel, 0.5f);
    ASSERT_EQ(mEffects.mMade.size(), 2u);
    // The effect sits on the building, twice its ring's radius across.
    const cVQMWinMapView::cHighlightInfo* near = nullptr;
    for (const auto& record : mpMapView->GetHighlights())
        if (record.occupant == static_cast<cIVQMOccupant*>(&mNear))
            near = &record;
    ASSERT_NE(near, nullptr);
    EXPECT_FLOAT_EQ(near->radius, 64.0f);
    EXPECT_FLOAT_EQ(near->position[0], 80.0f);
    const cFakeVisualEffect& nearEffect =
        near->effect == static_cast<const cIVQMVisualEffect*>(&Effect(0)) ? Effect(0) : Effect(1);
    EXPECT_TRUE(nearEffect.mStarted);
    EXPECT_FLOAT_EQ(nearEffect.mSourceTransform.scale, 128.0f);
    EXPECT_FLOAT_EQ(nearEffect.mSourceTransform.translation.x, 80.0f);

    // Next update: the near station's coverage grew and the far one is no
    // longer a fire station.
    mFire.mRadius[&mNear] = 200.0f;
    mFire.mStations = {&mNear};
    mNow += 2000;
    Deliver(kVQMMessageAnimationTick);
    ASSERT_EQ(mpMapView->GetHighlights().size(), 1u);
    EXPECT_FLOAT_EQ(mpMapView->GetHighlights().begin()->radius, 64.0f) << "the first record stays as it was";
    EXPECT_EQ(mEffects.mMade.size(), 2u) << "no new effect for a kept building";
    EXPECT_TRUE(nearEffect.mStarted);
    EXPECT_EQ(mNear.mHighlight, 1);
    EXPECT_EQ(mFar.mHighlight, 0);
    EXPECT_FALSE((&nearEffect == &Effect(0) ? Effect(1) : Effect(0)).mStarted);

    // Another view without highlights un-lights the rest; every reference
    // handed out came back.
    mpMapView->PopView(kFireView);
    EXPECT_TRUE(mpMapView->GetHighlights().empty());
    EXPECT_EQ(mNear.mHighlight, 0);
    EXPECT_FALSE(nearEffect.mStarted);
    EXPECT_EQ(mNear.mRefCount, 1u);
    EXPECT_EQ(mFar.mRefCount, 1u);
}

TEST_F(DataViewHighlightTest, FootprintsAndRingsShowOnATransparentOverlay)
{
    mpMapView->PushView(kFireView);
    ASSERT_NE(mpMiniMap->mpOverlay, nullptr);
    cIHBBuffer* overlay = mpMiniMap->mpOverlay;
    // 32 cells over 64 pixels: cells 4..5 are pixels 8 to 12, inclusive;
    // blue at its own alpha over a clear pixel comes to 254 of 255.
    EXPECT_EQ(overlay->GetPixel(10, 10), 0xFE0000FEu);
    EXPECT_EQ(overlay->GetPixel(12, 12), 0xFE0000FEu);
    EXPECT_EQ(overlay->GetPixel(40, 48), 0xFE0000FEu);
    // The ring: 64 m is 8 pixels around the building's middle (80 m, pixel
    // 10.5), blended in white fading from its centre line.
    const uint32 ring = overlay->GetPixel(10, 18);
    EXPECT_GT(ring >> 24, 0x80u);
    EXPECT_EQ(ring & 0xFF, (ring >> 8) & 0xFF);
    EXPECT_EQ(overlay->GetPixel(10, 14), 0u) << "inside the ring";
    // Away from both the overlay stays clear.
    EXPECT_EQ(overlay->GetPixel(60, 2), 0u);
}

TEST_F(DataViewHighlightTest, AnUnknownEffectLeavesTheBuildingsLitWithoutOne)
{
    mEffects.mKnowAll = false;
    mpMapView->PushView(kFireView);
    ASSERT_EQ(mpMapView->GetHighlights().size(), 2u);
    for (const auto& record : mpMapView->GetHighlights())
        EXPECT_EQ(record.effect, nullptr);
    EXPECT_EQ(mNear.mHighlight, 1);
}

// The crime hotspot has no building: its record sits in the middle of its
// cell, 100 m around, and is renewed with a new effect whenever the view
// updates, following the spot as it moves.
TEST_F(DataViewHighlightTest, TheCrimeHotspotIsARecordOfItsOwnThatFollowsTheSpot)
{
    cCrimeHotspot crime;
    WL::spCrimeSim = &crime;
    cKZPropertyHolder& view = Exemplar(kCrimeView);
    cKZPropertyHelp::SetPropertyValue(&view, kPropSource, uint32(11));
    cKZPropertyHelp::SetPropertyValue(&view, kPropHighlightKind, kCrimeHotspotKind);
    cKZPropertyHelp::SetPropertyValue(&view, kPropEffectName, cJXString("siren"));
    mpMapView->PushView(kCrimeView);
    EXPECT_TRUE(mpMapView->GetHighlights().empty()) << "no hotspot, no record";

    crime.mbSome = true;
    crime.mX = 3;
    crime.mZ = 7;
    mNow += 2000;
    Deliver(kVQMMessageAnimationTick);
    ASSERT_EQ(mpMapView->GetHighlights().size(), 1u);
    const cVQMWinMapView::cHighlightInfo& spot = *mpMapView->GetHighlights().begin();
    EXPECT_EQ(spot.occupant, nullptr);
    EXPECT_FLOAT_EQ(spot.radius, 100.0f);
    EXPECT_FLOAT_EQ(spot.position[0], 56.0f);
    EXPECT_FLOAT_EQ(spot.position[2], 120.0f);
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_TRUE(Effect(0).mStarted);

    crime.mX = 10;
    mNow += 2000;
    Deliver(kVQMMessageAnimationTick);
    ASSERT_EQ(mpMapView->GetHighlights().size(), 1u);
    EXPECT_FLOAT_EQ(mpMapView->GetHighlights().begin()->position[0], 168.0f);
    ASSERT_EQ(mEffects.mMade.size(), 2u);
    EXPECT_FALSE(Effect(0).mStarted) << "the old spot's effect stops";
    EXPECT_TRUE(Effect(1).mStarted);
    mpMapView->PopView(kCrimeView);
    EXPECT_TRUE(mpMapView->GetHighlights().empty());
}
