/*
 * Drives terrain brushes from their properties to their effects: a test fills a property holder,
 * reads it as a description under an ID, applies strokes through the terrain and inspects heights,
 * flags, water, effects, flora or sounds. Descriptions are kept in one shared table where the
 * first read of an ID stands, so a test that reads the same ID again must release the table in
 * between. Every stroke writes the cells it changed back into its parameters, and an empty
 * rectangle, with x2 below x1, means that no ground was changed. Most strokes land on vertex (32,
 * 32) of flat ground at 50 m, which keeps the expected numbers short.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/Terrain/TerrainBrushFixture.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kBrush = 0x12345678;
constexpr uint32 kOtherBrush = 0x12345679;
constexpr uint32 kFootprint = 0x5000;
constexpr uint32 kSecondFootprint = 0x5001;
// Vertex (32, 32), the middle of the city.
constexpr float kMiddle = 512.0f;

using Type = tBrushComponent::eType;

class TerrainBrushes : public TerrainBrushFixture
{
protected:
    // A one-component brush over a uniform 16-texel footprint.
    void AddFootprintBrush(uint32 type, float size, float strength, uint8 texel, uint8 neutral)
    {
        // A repeated call replaces the texture registered under this ID; the fixture still owns
        // the earlier one until the test ends.
        AddUniformFootprint(kFootprint, 16, texel);
        cKZPropertyHolder holder;
        SetComponent(holder, 0, type, size, strength, kFootprint, neutral);
        // A failed ASSERT returns from this helper only, so the calling test would carry on
        // without its brush.
        ASSERT_TRUE(AddBrush(kBrush, holder));
    }

    // Takes a copy, so a test can reuse its stroke while the results of the latest application
    // stay in mLastParameters.
    bool Apply(cITRNTerrain::tBrushParameters parameters)
    {
        mLastParameters = parameters;
        return mTerrain->ApplyBrush(kBrush, mLastParameters);
    }

    cITRNTerrain::tBrushParameters mLastParameters;
};

TEST_F(TerrainBrushes, AnUnknownBrushHasRadiusAndCost32AndAppliesNothing)
{
    auto parameters = At(kMiddle, kMiddle);
    EXPECT_FALSE(mTerrain->ApplyBrush(kBrush, parameters));
    EXPECT_EQ(mTerrain->BrushRadius(kBrush), 32.0f);
    EXPECT_EQ(mTerrain->GetCostPerBrushApplication(kBrush), 32);
    cITRNTerrain::tUIElementsForBrush elements;
    EXPECT_FALSE(mTerrain->GetUIElementsForBrush(kBrush, elements));

    uint32 id = 0;
    // Exemplar IDs are looked up by brush type and need no description to have been read.
    EXPECT_TRUE(mTerrain->GetBrushExemplarID(cITRNTerrain::kBrushType0, id));
    EXPECT_EQ(id, 0xEA312EF9u);
    EXPECT_TRUE(mTerrain->GetBrushExemplarID(cITRNTerrain::kBrushType6, id));
    EXPECT_EQ(id, 0x2A31304Eu);
    EXPECT_FALSE(mTerrain->GetBrushExemplarID(cITRNTerrain::kBrushTypeNone, id));
}

TEST_F(TerrainBrushes, DescriptionsNeedATypedComponentAndRejectMissingRequirements)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*fill)(cKZPropertyHolder&);
        // Entry and component count are checked apart, since a brush can be entered with no
        // components at all, as the case without strength shows.
        bool entered;
        size_t components;
    };
    const Case cases[] = {
        {"no component type", [](cKZPropertyHolder&) {}, false, 0},
        {"type above 11", [](cKZPropertyHolder& h) { SetComponent(h, 0, 12, 16, 1); }, false, 0},
        {"no size",
         [](cKZPropertyHolder& h)
         {
             SetComponent(h, 0, Type::kRaiseLower, 16, 1);
             h.RemoveProperty(ComponentProperty(0, 2), false);
         },
         false, 0},
        {"no strength skips the component silently",
         [](cKZPropertyHolder& h)
         {
             SetComponent(h, 0, Type::kRaiseLower, 16, 1);
             h.RemoveProperty(ComponentProperty(0, 3), false);
         },
         true, 0},
        {"no footprint ID",
         [](cKZPropertyHolder& h)
         {
             SetComponent(h, 0, Type::kSmooth, 16, 1);
             h.RemoveProperty(ComponentProperty(0, 0), false);
         },
         false, 0},
        {"springs need no footprint",
         [](cKZPropertyHolder& h)
         {
             // Indices 0 and 1 stay unused, so a gap before a component does not end the reading.
             SetComponent(h, 2, Type::kSpring, 16, 1);
             h.RemoveProperty(ComponentProperty(2, 0), false);
             h.RemoveProperty(ComponentProperty(2, 4), false);
         },
         true, 1},
        {"paint without its decal texture",
         [](cKZPropertyHolder& h) { SetComponent(h, 0, Type::kPaint, 16, 1); }, false, 0},
        {"a rejected later component rejects the brush",
         [](cKZPropertyHolder& h)
         {
             SetComponent(h, 0, Type::kRaiseLower, 16, 1);
             // This component lacks properties 8 and 9, which the effect test further down
             // supplies. Its rejection also discards the sound component 0.
             SetComponent(h, 3, Type::kPlaceEffect, 16, 1);
         },
         false, 0},
    };
    for (const Case& c : cases)
    {
        cKZPropertyHolder holder;
        c.fill(holder);
        EXPECT_EQ(AddBrush(kBrush, holder), c.entered) << c.name;
        const tBrushDescription* brush = cTRNBrushDescriptions::Find(kBrush);
        EXPECT_EQ(brush != nullptr, c.entered) << c.name;
        EXPECT_EQ(brush ? brush->mComponents.size() : 0u, c.components) << c.name;
        // Every case uses the same ID, so an entry left behind would make the next read fail
        // whatever its properties are.
        cTRNBrushDescriptions::ReleaseBrushDescriptions();
    }
}

TEST_F(TerrainBrushes, WholeBrushPropertiesAndTheFirstDescriptionOfAnIDStands)
{
    cKZPropertyHolder holder;
    SetComponent(holder, 0, Type::kRaiseLower, 64, 1);
    SetComponent(holder, 1, Type::kSmooth, 16, 1);
    // Replaces the sizes of component 1 so that it outgrows component 0 at zoom 4 only. The
    // largest size is kept for each zoom: 64 at zoom 0, 100 at zoom 4.
    SetFloats(holder, ComponentProperty(1, 2), {16, 16, 16, 16, 100});
    // Costs are cut to whole numbers, not rounded: 10.9 at zoom 0 is charged as 10.
    SetFloats(holder, 0x8A020101, {10.9f, 20.9f, -3.7f, 40, 50});
    // An echo effect is a pair of numbers. Two values are taken over, while the three given to the
    // next property are ignored as a whole.
    cKZPropertyHelp::SetPropertyValue(&holder, 0xAA2ED800, std::vector<uint32>{7, 8});
    cKZPropertyHelp::SetPropertyValue(&holder, 0xAA2ED801, std::vector<uint32>{7, 8, 9});
    ASSERT_TRUE(AddBrush(kBrush, holder));

    cKZPropertyHolder other;
    SetComponent(other, 0, Type::kRaiseLower, 8, 1);
    EXPECT_FALSE(cTRNBrushDescriptions::ReadBrushDescription(kBrush, &other)) << "the first read stands";

    EXPECT_EQ(mTerrain->BrushRadius(kBrush), 64.0f) << "zoom 0, the largest component";
    EXPECT_EQ(mTerrain->GetCostPerBrushApplication(kBrush), 10);
    cITRNTerrain::tUIElementsForBrush elements;
    ASSERT_TRUE(mTerrain->GetUIElementsForBrush(kBrush, elements));
    EXPECT_EQ(elements.activeEchoEffect[0], 7u);
    EXPECT_EQ(elements.activeEchoEffect[1], 8u);
    EXPECT_EQ(elements.idleEchoEffect[0], 0xEA3169E6u) << "three numbers leave the default";
    EXPECT_EQ(elements.idleEchoEffect[1], 1u);
    EXPECT_EQ(elements.idleCursor, 0x071E5705u);
    EXPECT_EQ(cTRNBrushDescriptions::Find(kBrush)->mLargestSize[4], 100.0f);
}

TEST_F(TerrainBrushes, ABrushTurnsByItsStepAndAStepOfZeroKeepsAngleZero)
{
    cKZPropertyHolder still;
    SetComponent(still, 0, Type::kInert, 16, 1);
    ASSERT_TRUE(AddBrush(kBrush, still, 0.0f));
    cKZPropertyHolder turning;
    SetComponent(turning, 0, Type::kInert, 16, 1);
    ASSERT_TRUE(AddBrush(kOtherBrush, turning, 10.0f));
    tBrushDescription& turner = *cTRNBrushDescriptions::Find(kOtherBrush);
    const float step = 10.0f * 3.14159265f / 180.0f;

    int forwards = 0;
    for (int i = 0; i < 200; ++i)
    {
        auto parameters = At(kMiddle, kMiddle);
        ASSERT_TRUE(mTerrain->ApplyBrush(kBrush, parameters));
        EXPECT_EQ(cTRNBrushDescriptions::Find(kBrush)->mRotation, 0.0f);
        // Applying a brush also turns it, so the angle has to be noted beforehand.
        const float before = turner.mRotation;
        ASSERT_TRUE(mTerrain->ApplyBrush(kOtherBrush, parameters));
        float turn = turner.mRotation - before;
        // Angles are kept from 0 up to a full turn, so a step back from 0 is stored near 6.109.
        // Rounding 6.109 / 6.283 gives 1, and taking away one full turn leaves the real step of
        // -0.175.
        turn -= std::round(turn / 6.2831853f) * 6.2831853f;
        ASSERT_NEAR(std::fabs(turn), step, 1e-4f);
        ASSERT_GE(turner.mRotation, 0.0f);
        ASSERT_LT(turner.mRotation, 6.2831853f);
        forwards += turn > 0 ? 1 : 0;
    }
    // Four fifths of 200 turns is 160, with a spread of about 5.7, so 25 is a wide margin. The
    // fixture seeds the generator, which makes the count repeatable.
    EXPECT_NEAR(forwards, 160, 25) << "four in five forwards";
}

TEST_F(TerrainBrushes, AStrokeThatStaysOnItsPointKeepsTheLastDirection)
{
    cKZPropertyHolder holder;
    SetComponent(holder, 0, Type::kInert, 16, 1);
    ASSERT_TRUE(AddBrush(kBrush, holder));
    auto stroke = At(kMiddle, kMiddle);
    // The stroke runs from x = 480 to 512 with z unchanged, an angle of 0 before the quarter turn
    // is added.
    stroke.startX = kMiddle - 32.0f;
    ASSERT_TRUE(Apply(stroke));
    const tBrushDescription& brush = *cTRNBrushDescriptions::Find(kBrush);
    EXPECT_NEAR(brush.mStrokeDirection, 1.5707963f, 1e-6f) << "along x, plus a quarter turn";
    // The point differs from the last stroke's end, but start and end agree within this stroke,
    // and only those two give a direction.
    ASSERT_TRUE(Apply(At(kMiddle + 100.0f, kMiddle + 40.0f)));
    EXPECT_NEAR(brush.mStrokeDirection, 1.5707963f, 1e-6f);
}

TEST_F(TerrainBrushes, RaiseAndLowerFollowTheTexelAgainstTheNeutralValue)
{
    struct Case
    {
        uint8 texel;
        uint8 neutral;
        float expected;
    };
    // The change is (texel - neutral) * strength: (110 - 100) * 0.5 raises by 5 m, and 4 * 0.5
    // raises by 2 m.
    for (const Case c : {Case{100, 100, kGround}, Case{110, 100, kGround + 5.0f},
                         Case{90, 100, kGround - 5.0f}, Case{4, 0, kGround + 2.0f}})
    {
        // The terrain outlives each case, so the ground is levelled again before the next brush.
        Shape(*mTerrain, [](int, int) { return kGround; });
        AddFootprintBrush(Type::kRaiseLower, 64, 0.5f, c.texel, c.neutral);
        ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
        EXPECT_EQ(Altitude(32, 32), c.expected) << int(c.texel) << " against " << int(c.neutral);
        // The 64 m square reaches from 480 to 544 m, which is vertices 30 to 34; vertex 40 lies at
        // 640 m.
        EXPECT_EQ(Altitude(40, 32), kGround) << "outside the footprint";
        const bool changed = c.texel != c.neutral;
        EXPECT_EQ(mLastParameters.affectedCells.x2 >= mLastParameters.affectedCells.x1, changed);
        cTRNBrushDescriptions::ReleaseBrushDescriptions();
    }
}

TEST_F(TerrainBrushes, AltitudesStayWithinTheAllowedRangeAndLockedVerticesNeverMove)
{
    // One stroke asks for 255 * 100 = 25500 m, far past the upper limit, so the result shows the
    // clamp at 200 m and not the strength.
    AddFootprintBrush(Type::kRaiseLower, 64, 100.0f, 255, 0);
    VQMRect<int> locked{33, 33, 33, 33};
    mTerrain->LockAltitude(locked, true);
    ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    EXPECT_EQ(Altitude(32, 32), 200.0f);
    EXPECT_EQ(Altitude(33, 33), kGround);
    cTRNBrushDescriptions::ReleaseBrushDescriptions();

    // Texel 0 against neutral 255 asks for the same distance downwards and ends at the lower limit
    // of 5 m. The lock from before still holds.
    AddFootprintBrush(Type::kRaiseLower, 64, 100.0f, 0, 255);
    ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    EXPECT_EQ(Altitude(32, 32), 5.0f);
    EXPECT_EQ(Altitude(33, 33), kGround);
    EXPECT_EQ(Depth(32, 32), 0.0f) << "the water follows the sea level of 5";
}

TEST_F(TerrainBrushes, LevellingStopsExactlyAtTheReference)
{
    // Steps of 3 m from 50 m towards 41 m: 47, 44, then exactly 41.
    AddFootprintBrush(Type::kLevel, 64, 6.0f, 128, 0);
    auto parameters = At(kMiddle, kMiddle);
    parameters.referenceAltitude = 41.0f;
    // Half of the strength of 6 is applied at texel 128. The repeated 41 shows that a vertex at
    // the reference stays there.
    for (float expected : {47.0f, 44.0f, 41.0f, 41.0f})
    {
        ASSERT_TRUE(Apply(parameters));
        EXPECT_EQ(Altitude(32, 32), expected);
    }
    // Only 1.5 m are left, less than a full step of 3 m, so the step must be cut short or the
    // ground would overshoot to 44 m.
    parameters.referenceAltitude = 42.5f;
    ASSERT_TRUE(Apply(parameters));
    EXPECT_EQ(Altitude(32, 32), 42.5f) << "upwards too";
}

TEST_F(TerrainBrushes, ALakeBedDeepensLandButNeverRaisesTheSeaFloor)
{
    // Columns below 32 are sea floor at 2 m, under the sea level of 5, so both kinds of ground lie
    // beneath one stroke.
    Shape(*mTerrain, [](int x, int) { return x < 32 ? 2.0f : kGround; });
    // Texel 40 over neutral 8 with strength 1: a target 32 m above the
    // reference of 10, approached 2 m at a time.
    AddFootprintBrush(Type::kLakeBed, 64, 1.0f, 40, 8);
    auto parameters = At(kMiddle, kMiddle);
    // The target is 10 + 32 = 42 m. Land at 50 m sinks by one step to 48 m; the floor at 2 m lies
    // under the target but is not lifted. A multiplier of 10 would put the target at 330 m, above
    // all of this ground.
    parameters.referenceAltitude = 10.0f;
    parameters.strengthMultiplier = 10.0f; // not applied to lake beds
    ASSERT_TRUE(Apply(parameters));
    EXPECT_EQ(Altitude(31, 32), 2.0f) << "below the sea, under the target";
    EXPECT_EQ(Altitude(32, 32), kGround - 2.0f);
}

TEST_F(TerrainBrushes, SmoothingWithStrengthThreeActsAsStrengthOne)
{
    const auto spike = [](int x, int z) { return x == 32 && z == 32 ? 150.0f : kGround; };
    std::vector<float> results[2];
    for (int run = 0; run < 2; ++run)
    {
        // Both runs must start from the same spike, since smoothing reads the heights that it
        // changes.
        Shape(*mTerrain, spike);
        AddFootprintBrush(Type::kSmooth, 48, run == 0 ? 3.0f : 1.0f, 128, 0);
        ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
        // The 48 m square covers vertices 31 to 33, so this window of 5 x 5 also compares the ring
        // just outside it.
        for (int z = 30; z <= 34; ++z)
            for (int x = 30; x <= 34; ++x)
                results[run].push_back(Altitude(x, z));
        cTRNBrushDescriptions::ReleaseBrushDescriptions();
    }
    // Exact equality is meant: a strength of 3 has to give the very same numbers as 1, not merely
    // close ones.
    EXPECT_EQ(results[0], results[1]);
    EXPECT_LT(Altitude(32, 32), 150.0f);
    EXPECT_GT(Altitude(31, 32), kGround);
}

TEST_F(TerrainBrushes, ACellTakesOneEffectMoreThanItsLimitInAScrubAndOnlyMadeEffectsCount)
{
    cKZPropertyHolder holder;
    SetComponent(holder, 0, Type::kPlaceEffect, 8, 1, kFootprint, 0);
    AddUniformFootprint(kFootprint, 4, 200);
    // Property 8 holds the limit for a cell and property 9 the effect's ID as two numbers, which
    // appear in the effect's name as eight hex digits each.
    cKZPropertyHelp::SetPropertyValue(&holder, ComponentProperty(0, 8), uint32{2});
    cKZPropertyHelp::SetPropertyValue(&holder, ComponentProperty(0, 9), std::vector<uint32>{0xE1, 0xE2});
    ASSERT_TRUE(AddBrush(kBrush, holder));
    const uint32 middle = uint32(mTerrain->GetVertIndex(32, 32));

    // With no effect known to the manager nothing can be made, and the failed attempt must not use
    // up any of the cell's allowance.
    mEffects.mKnowAll = false;
    mTerrain->BeginBrushScrub(kBrush, 2);
    ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    EXPECT_TRUE(mEffects.mMade.empty());
    EXPECT_EQ(mTerrain->ScrubDecalCount(middle), 0);

    mEffects.mKnowAll = true;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    // With a limit of 2 the counts 0, 1 and 2 still let an effect through and 3 does not, so five
    // strokes leave three.
    EXPECT_EQ(mTerrain->ScrubDecalCount(middle), 3);
    const size_t made = mEffects.mMade.size();
    ASSERT_GT(made, 0u);
    // The recording manager still holds the effect after its last release, which is why its state
    // can be read here.
    const cFakeVisualEffect& effect = *mEffects.mMade.front();
    EXPECT_EQ(effect.mName, "000000e1:000000e2");
    EXPECT_TRUE(effect.mStarted);
    EXPECT_EQ(effect.mRefCount, 0u) << "released once started";
    EXPECT_EQ(effect.mSourceTransform.translation.y, kGround);

    mTerrain->EndBrushScrub(kBrush, 2);
    EXPECT_EQ(mTerrain->ScrubDecalCount(middle), 0) << "a new scrub counts afresh";
}

// Knows two flora types, of which the brush may plant the second, and
// keeps where it was asked to plant.
class cPlantingFloraSimulator : public cUncounted<cNullVQMFloraSimulator>
{
public:
    cPlantingFloraSimulator()
    {
        for (uint32 type : {0u, 1u})
        {
            // The reference taken here is the one the destructor gives back, so the data outlives
            // anything that borrows it from GetStaticFloraData.
            mData[type] = new cVQMStaticFloraData;
            mData[type]->AddRef();
            // Types count from 1 while the array counts from 0: type 2 sits at index 1. Type 0
            // therefore finds no data.
            mData[type]->mFloraType = type + 1;
            mData[type]->mFlags = type == 1 ? 0x6 : 0x1;
        }
    }
    ~cPlantingFloraSimulator()
    {
        for (cVQMStaticFloraData* data : mData)
            data->Release();
    }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cVQMStaticFloraData* GetStaticFloraData(uint32 type) const override
    {
        return type >= 1 && type <= 2 ? mData[type - 1] : nullptr;
    }
    void GetAllFloraTypes(std::vector<uint32>& types) override { types = mTypes; }
    cIVQMOccupant* AddNewFloraOccupant(uint32 type, float* position, bool) override
    {
        // The type is stored as a float so that it fits in one array with the position: entry 0 is
        // the type, 1 to 3 are x, y and z.
        mPlanted.push_back({float(type), position[0], position[1], position[2]});
        // No occupant is made, so the brush gets null for every plant and has to carry on with the
        // next.
        return nullptr;
    }

    cVQMStaticFloraData* mData[2] = {};
    std::vector<uint32> mTypes{1, 2};
    std::vector<std::array<float, 4>> mPlanted;
};

TEST_F(TerrainBrushes, FloraIsPlantedInTheCellsOfStrongTexelsAndNotUnderTheSea)
{
    cPlantingFloraSimulator flora;
    // The global points at a local object, so it has to be cleared before the test body ends and
    // the simulator is destroyed.
    WL::spFloraSim = &flora;
    AddFootprintBrush(Type::kFlora, 64, 1.0f, 200, 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    ASSERT_FALSE(flora.mPlanted.empty());
    // The square holds 4 x 4 vertices, so ten strokes try 160 times. Three in ten would be about
    // 48 plants, and the bound of 80 leaves room for chance.
    EXPECT_LT(flora.mPlanted.size(), 16u * 10 / 2) << "three in ten vertices at most";
    for (const auto& plant : flora.mPlanted)
    {
        EXPECT_EQ(plant[0], 0.0f) << "the simulator chooses the type";
        // The brush covers 512 - 32 = 480 up to 544 m, and planting keeps to that range along x.
        EXPECT_GE(plant[1], 480.0f);
        EXPECT_LT(plant[1], 544.0f);
        EXPECT_EQ(plant[2], kGround);
    }
    EXPECT_LT(mLastParameters.affectedCells.x2, mLastParameters.affectedCells.x1)
        << "planting moves no ground";
    EXPECT_TRUE(mSounds.mPosted.empty());

    flora.mPlanted.clear();
    // Ground at 2 m lies under the sea level of 5, so every attempt is refused, and the brush
    // posts a sound event that planting on land did not.
    Shape(*mTerrain, [](int, int) { return 2.0f; });
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    EXPECT_TRUE(flora.mPlanted.empty());
    ASSERT_FALSE(mSounds.mPosted.empty());
    EXPECT_EQ(mSounds.mPosted[0], (std::array<uint32, 5>{1, 0xAA62C9D5, 0, 0, 0}));
    WL::spFloraSim = nullptr;
}

TEST_F(TerrainBrushes, NaNPointsAndPointsOffTheGroundApplyNothing)
{
    AddFootprintBrush(Type::kRaiseLower, 64, 1.0f, 200, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto parameters = At(kMiddle, kMiddle);
    // Only the start is not a number here; the end is valid, so both points have to be tested.
    parameters.startX = nan;
    auto far = At(1e30f, kMiddle);
    auto outside = At(1040.0f, kMiddle); // column 65
    for (const auto& p : {At(nan, kMiddle), At(kMiddle, nan), parameters, far, outside})
    {
        // A stroke that is turned away still counts as applied. Only the empty rectangle tells
        // that nothing happened.
        EXPECT_TRUE(Apply(p));
        EXPECT_LT(mLastParameters.affectedCells.x2, mLastParameters.affectedCells.x1);
    }
    // The sum runs over 65 x 65 vertices and would expose a change anywhere, not just near the
    // stroke.
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({0, 0, 64, 64}), kGround * 65 * 65);
    // A direction worked out from NaN would stay in the brush and spoil later strokes, so it must
    // still have its starting value.
    EXPECT_EQ(cTRNBrushDescriptions::Find(kBrush)->mStrokeDirection, 0.0f);
}

TEST_F(TerrainBrushes, AComponentOfNoSizeOrAnEmptyFootprintIsSkippedAndAMissingFootprintEndsTheApplication)
{
    cKZPropertyHolder holder;
    // This component shares a usable footprint with the ash, so its size of 0 is all that stops
    // it.
    SetComponent(holder, 0, Type::kRaiseLower, 0, 1, kFootprint, 0);
    SetComponent(holder, 1, Type::kRaiseLower, 64, 1, kSecondFootprint, 0);
    SetComponent(holder, 2, Type::kVolcanoAsh, 32, 1, kFootprint, 0);
    // No texture is registered under this ID. It comes last, so the ash before it shows that
    // skipped components do not end the application.
    SetComponent(holder, 3, Type::kRaiseLower, 64, 1, 0x9999, 0);
    ASSERT_TRUE(AddBrush(kBrush, holder));
    AddUniformFootprint(kFootprint, 8, 3);
    AddFootprint(kSecondFootprint, 0, 8, {});

    ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    EXPECT_EQ(Altitude(32, 32), kGround) << "no size, then no texels";
    EXPECT_TRUE(mTerrain->GetVertexRecord(32, 32).flags & cTRNTerrain::kFlagVolcanicAsh) << "carried on";
    // The ash square of 32 m spans 496 to 528 m, which is cells 31 and 32 both ways.
    EXPECT_EQ(mLastParameters.affectedCells, (VQMRect<int>{31, 31, 32, 32}))
        << "the ash alone; the unknown footprint ended the application";
    EXPECT_EQ(mTerrain->VolcanicAshRegions().size(), 1u);
}

TEST_F(TerrainBrushes, WaterComponentsGoToTheSurfaceWater)
{
    cKZPropertyHolder holder;
    SetComponent(holder, 0, Type::kSpring, 16, 1);
    SetComponent(holder, 1, Type::kRain, 64, 2.5f, kFootprint, 0);
    AddUniformFootprint(kFootprint, 8, 9);
    ASSERT_TRUE(AddBrush(kBrush, holder));
    // The fake water reports this rectangle as changed by rain, and the brush must pass it on as
    // its affected cells.
    mWater.mRainChanges = {30, 31, 33, 34};
    ASSERT_TRUE(Apply(At(kMiddle, kMiddle)));
    const int middle = mTerrain->GetVertIndex(32, 32);
    EXPECT_EQ(mWater.mSprings, std::vector<int>{middle});
    ASSERT_EQ(mWater.mRains.size(), 1u);
    // Rain arrives once with the vertex and the plain strength of 2.5; the texel of 9 does not
    // scale it.
    EXPECT_EQ(mWater.mRains[0], (std::pair<int, float>{middle, 2.5f}));
    EXPECT_EQ(mLastParameters.affectedCells, (VQMRect<int>{30, 31, 33, 34}));
}

TEST_F(TerrainBrushes, AScrubPostsItsSoundsAroundTheLongOperation)
{
    cKZPropertyHolder holder;
    SetComponent(holder, 0, Type::kInert, 16, 1);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020103, uint32{0x51});
    cKZPropertyHelp::SetPropertyValue(&holder, 0x8A020104, uint32{0x52});
    ASSERT_TRUE(AddBrush(kBrush, holder));

    // Sounds are noted with the number of messages posted before them.
    struct OrderedSounds : cFakeSndSys
    {
        // Sounds and messages go to separate recorders, so neither list alone shows their order.
        // Noting the message count at each sound ties the two together.
        bool PostEvent(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
        {
            mMessagesBefore.push_back(mpMessages->mPosted.size());
            // The base class does the recording, so entry i of mMessagesBefore belongs to entry i
            // of mPosted.
            return cFakeSndSys::PostEvent(type, data1, data2, data3, data4);
        }
        cFakeMessageServer2* mpMessages = nullptr;
        std::vector<size_t> mMessagesBefore;
    } sounds;
    sounds.mpMessages = &mMessages;
    WL::spSS = &sounds;
    // Drops whatever the set-up posted, so that the counts below start at zero.
    mMessages.mPosted.clear();

    mTerrain->BeginBrushScrub(kBrush, 1);
    mTerrain->EndBrushScrub(kBrush, 1);
    using Event = std::array<uint32, 5>;
    EXPECT_EQ(sounds.mPosted, (std::vector<Event>{{0xEA451903, 0x51, kBrush, 0, 0},
                                                  {0x6A451908, kBrush, 0, 0, 0},
                                                  {0xEA451903, 0x52, kBrush + 1, 0, 0}}));
    // The first sound comes before the opening message. Both closing sounds come after it and
    // before the closing message, hence 0, 1, 1.
    EXPECT_EQ(sounds.mMessagesBefore, (std::vector<size_t>{0, 1, 1}));
    ASSERT_EQ(mMessages.mPosted.size(), 2u);
    EXPECT_EQ(mMessages.mPosted[0]->GetType(), 0xEA3B0AF1u);
    EXPECT_EQ(mMessages.mPosted[1]->GetType(), 0x6A3B0AFDu);
    EXPECT_EQ(mWater.mEndedScrubs, (std::vector<std::pair<uint32, uint32>>{{kBrush, 1}}));

    // An unknown brush, or no sound system: the operation without sounds.
    WL::spSS = nullptr;
    mTerrain->BeginBrushScrub(kBrush, 2);
    mTerrain->EndBrushScrub(kBrush, 2);
    WL::spSS = &sounds;
    mTerrain->BeginBrushScrub(kOtherBrush, 2);
    mTerrain->EndBrushScrub(kOtherBrush, 2);
    // Still the three sounds of the first scrub, while each of the three scrubs posted its two
    // messages.
    EXPECT_EQ(sounds.mPosted.size(), 3u);
    EXPECT_EQ(mMessages.mPosted.size(), 6u);
    // The local sound recorder is about to be destroyed, so the global must not keep pointing at
    // it.
    WL::spSS = nullptr;
}

TEST_F(TerrainBrushes, SpansCoverTheRowsAndColumnsTheirEdgesCrossWithinTheGrid)
{
    struct Case
    {
        const char* name;
        cQ3DVector2 centre;
        int firstRow, lastRow, start, end;
        // True where the far edge lies inside the grid. At the far corner that edge falls at 1056
        // m, beyond the grid, so row 64 is crossed like the others.
        bool lastRowEmpty;
    };
    // A square's far edge lies on its last row, which no edge crosses.
    for (const Case c : {Case{"64 m at the middle", {512, 512}, 30, 34, 30, 35, true},
                         Case{"clipped at the corner", {0, 0}, 0, 2, 0, 3, true},
                         Case{"clipped at the far corner", {1024, 1024}, 62, 64, 62, 64, false}})
    {
        cQ3DVector2 corners[4];
        cTRNTerrain::ComputeRectAroundPt(c.centre, 64, 64, 0.0f, corners);
        cTRNTerrain::tBrushSpans spans;
        mTerrain->ComputeSpansForRectangle(corners, spans);
        EXPECT_EQ(spans.firstRow, c.firstRow) << c.name;
        EXPECT_EQ(spans.lastRow, c.lastRow) << c.name;
        for (int row = spans.firstRow; row <= spans.lastRow; ++row)
        {
            if (row == spans.lastRow && c.lastRowEmpty)
            {
                // An empty row is written as end below start, so a loop from start to end
                // inclusive does nothing.
                EXPECT_LT(spans.end[row], spans.start[row]) << c.name;
                continue;
            }
            EXPECT_EQ(spans.start[row], c.start) << c.name << ", row " << row;
            EXPECT_EQ(spans.end[row], c.end) << c.name << ", row " << row;
        }
    }

    // Turned by an eighth of a turn, a square is a diamond: narrow at its
    // tips, widest across its middle row.
    cQ3DVector2 corners[4];
    // Half the diagonal is 90.5 * 0.7071, just under 64 m. The diamond therefore reaches from a
    // little over 448 m to a little under 576 m: rows 28 to 35.
    cTRNTerrain::ComputeRectAroundPt({512, 512}, 90.5f, 90.5f, 0.78539816f, corners);
    cTRNTerrain::tBrushSpans spans;
    mTerrain->ComputeSpansForRectangle(corners, spans);
    EXPECT_EQ(spans.firstRow, 28);
    EXPECT_EQ(spans.lastRow, 35);
    EXPECT_LT(spans.end[29] - spans.start[29], spans.end[32] - spans.start[32]);
    EXPECT_EQ(spans.start[32], 28);
    EXPECT_EQ(spans.end[32], 36);

    // Corners that are no numbers or far away make no rows it cannot hold.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const cQ3DVector2 broken[4] = {{nan, nan}, {nan, 1e30f}, {-1e30f, 1e30f}, {1e30f, -1e30f}};
    mTerrain->ComputeSpansForRectangle(broken, spans);
    EXPECT_GE(spans.firstRow, 0);
    EXPECT_LE(spans.lastRow, 64);
    for (int row = spans.firstRow; row <= spans.lastRow; ++row)
    {
        // The exact spans do not matter here, only that each index stays within the 65 rows and
        // columns of the grid.
        EXPECT_GE(spans.start[row], 0);
        EXPECT_LE(spans.end[row], 64);
    }
}

TEST_F(TerrainBrushes, TheFractionTestCountsTheVerticesUnderTheRectangle)
{
    // 4 rows of 6 vertices under a 64 m square at the middle; mark 1 on
    // the first two rows, half of them.
    for (int z = 30; z <= 31; ++z)
        for (int x = 30; x <= 35; ++x)
            mTerrain->GetVertexRecord(uint32(x), uint32(z)).flags |= cTRNTerrain::kFlagMark1;
    // Rows 30 to 33 with columns 30 to 35 make 24 vertices, 12 of them marked. The last row of the
    // square is empty and adds none.
    cQ3DVector2 corners[4];
    cTRNTerrain::ComputeRectAroundPt({512, 512}, 64, 64, 0.0f, corners);
    EXPECT_TRUE(mTerrain->ComputeBooleanFnForRect(corners, &cTRNTerrain::IsVertexWithMark1, 0.5f));
    // Exactly half is enough for 0.5, but 0.51 of 24 would need more than 12 vertices.
    EXPECT_FALSE(mTerrain->ComputeBooleanFnForRect(corners, &cTRNTerrain::IsVertexWithMark1, 0.51f));
    // The other 12 vertices are unmarked land at 50 m, so the opposite test reaches one half as
    // well.
    EXPECT_TRUE(mTerrain->ComputeBooleanFnForRect(corners, &cTRNTerrain::IsLandAndNotMark1, 0.5f));
}
} // namespace
