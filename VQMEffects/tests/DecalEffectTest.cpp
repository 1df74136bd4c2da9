/*
 * Starts a decal effect over a terrain view whose overlays record the decals they are given, then
 * reads back size, place, alpha and flags. A test fills the fixture's description first, since
 * Made copies nothing back from later changes; it then sets transforms or parameters, starts the
 * decal and steps it with Update. The cases follow the curves over a life, the difference between
 * static and dynamic decals, the fixed places of city and cell rectangles, and the starts that are
 * refused.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cVQMDecalEffect.h"
#include "VQMEffects/tests/RecordingOverlays.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tTransition = cIVQMVisualEffect::tTransitionType;
using cDescription = cVQMDecalDescription;

// A city 2048 m by 1024 m.
class cOblongCity : public cFakeCity
{
public:
    // The sides differ, so a mix-up of x and z shows in the centre (1024, 512) and in the size.
    float SizeX() const override { return 2048.0f; }
    float SizeZ() const override { return 1024.0f; }
};

cQ3DTransform DecalAt(float x, float z, float scale = 1.0f)
{
    cQ3DTransform transform;
    transform.translation = {x, 0.0f, z};
    transform.scale = scale;
    // Marks all three parts as set; the rotation keeps its default unless the caller changes it.
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    return transform;
}

class DecalEffect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTerrain.mpView = &mView;
        WL::spTerrain = &mTerrain;
        WL::spCity = &mCity;
        mDescription.mTextureID = 0x1234;
    }
    void TearDown() override
    {
        // Lets the decal go while the terrain is still installed.
        mpDecal = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
    }

    // Replaces the fixture's decal, so a reference from an earlier call must not be used after the
    // next one.
    cVQMDecalEffect& Made()
    {
        mpDecal = new cVQMDecalEffect();
        mpDecal->Init();
        mpDecal->SetDescription(mDescription);
        return *mpDecal;
    }
    cRecordingOverlays& Overlays(int type = cITRNTerrainView::kDynamicLand)
    {
        return mView.mOverlays[size_t(type)];
    }
    const cRecordingOverlays::cDecal& Shown(int type = cITRNTerrainView::kDynamicLand)
    {
        // The decal added last to that overlay; there must be at least one, so call it only after
        // a start that succeeded.
        return Overlays(type).mDecals.back();
    }

    cOverlayTerrainView mView;
    cFakeTerrain mTerrain;
    cOblongCity mCity;
    cDescription mDescription;
    cJXAutoRefCount<cVQMDecalEffect> mpDecal;
};

TEST_F(DecalEffect, LoopingSizeFollowsItsCurveAndStartsOver)
{
    mDescription.mLife = 2.0f;
    mDescription.mSizeCurve = {1.0f, 3.0f};
    cVQMDecalEffect& decal = Made();
    decal.Start(tTransition::kTransitionSoft);
    ASSERT_TRUE(decal.IsStarted());
    EXPECT_FLOAT_EQ(Shown().mInfo.size, 1.0f);
    // The size runs from 1 to 3 over 2 s, which is 1 for each second. Ages 0.5, 1.0 and 1.99 give
    // 1.5, 2.0 and 2.99; at 2.0 the life starts over and the size is back at 1.0.
    const struct
    {
        float mStep, mSize;
    } frames[] = {{0.5f, 1.5f}, {0.5f, 2.0f}, {0.99f, 2.99f}, {0.01f, 1.0f}};
    for (const auto& frame : frames)
    {
        decal.Update(frame.mStep);
        EXPECT_NEAR(Shown().mInfo.size, frame.mSize, 0.001f);
    }
    EXPECT_TRUE(decal.IsStarted());
}

TEST_F(DecalEffect, SingleLifeEndsOnTheFirstFramePastItAndHardStartsShowNothing)
{
    mDescription.mLifeMode = cDescription::kLifeSingle;
    mDescription.mLife = 1.0f;
    cVQMDecalEffect& decal = Made();
    decal.Start(tTransition::kTransitionSoft);
    decal.Update(1.0f);
    // An age of exactly one life still shows; 1.01 s is past it and ends the decal.
    EXPECT_TRUE(decal.IsStarted());
    EXPECT_EQ(Overlays().Shown(), 1);
    decal.Update(0.01f);
    EXPECT_FALSE(decal.IsStarted());
    EXPECT_EQ(Overlays().Shown(), 0);

    for (const tTransition hard : {tTransition::kTransitionHard, tTransition::kTransitionSilent})
    {
        cVQMDecalEffect& again = Made();
        again.Start(hard);
        EXPECT_FALSE(again.IsStarted());
    }
    // The list keeps the entry of the first decal after its end, so a size of 1 means the hard and
    // silent starts added none.
    EXPECT_EQ(Overlays().mDecals.size(), 1u);
}

TEST_F(DecalEffect, SustainStartedHardShowsAndKeepsTheEndsOfItsCurves)
{
    mDescription.mLifeMode = cDescription::kLifeSustain;
    mDescription.mSizeCurve = {1.0f, 4.0f};
    mDescription.mAlphaCurve = {1.0f, 0.25f};
    mDescription.mColorCurve = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    cVQMDecalEffect& decal = Made();
    decal.Start(tTransition::kTransitionHard);
    ASSERT_TRUE(decal.IsStarted());
    // The first pass checks the start, the second the state after another 3 s: both sit at the
    // last curve values.
    for (int frame = 0; frame < 2; ++frame)
    {
        EXPECT_FLOAT_EQ(Shown().mInfo.size, 4.0f);
        EXPECT_FLOAT_EQ(Shown().mAlpha, 0.25f);
        EXPECT_FLOAT_EQ(Shown().mColor.z, 1.0f);
        decal.Update(3.0f);
    }
    EXPECT_TRUE(decal.IsStarted());
}

TEST_F(DecalEffect, StaticDecalChangesOnlyItsAlphaAndMovesAtOnce)
{
    mDescription.mFlags = cDescription::kDecalStatic | cDescription::kDecalWater;
    mDescription.mSizeCurve = {1.0f, 5.0f};
    mDescription.mAlphaCurve = {1.0f, 0.0f};
    mDescription.mLife = 2.0f;
    cVQMDecalEffect& decal = Made();
    decal.SetTransforms(DecalAt(100.0f, 200.0f, 2.0f), cQ3DTransform());
    decal.Start(tTransition::kTransitionSoft);
    const cRecordingOverlays::cDecal& shown = Shown(cITRNTerrainView::kStaticWater);
    // Counts the full writes of the decal's info, to show that the alpha change below goes without
    // one.
    const int32 writes = shown.mUpdates;
    decal.Update(1.0f);
    EXPECT_FLOAT_EQ(shown.mAlpha, 0.5f);
    // Curve value 1 times transform scale 2. Halfway through its life the curve stands at 3, which
    // would give 6 if the size still followed it.
    EXPECT_FLOAT_EQ(shown.mInfo.size, 2.0f);
    EXPECT_EQ(shown.mUpdates, writes);

    decal.SetTransforms(DecalAt(300.0f, 400.0f, 2.0f), cQ3DTransform());
    // No Update in between: a static decal takes the move inside SetTransforms.
    EXPECT_FLOAT_EQ(shown.mInfo.x, 300.0f);
    EXPECT_FLOAT_EQ(shown.mInfo.z, 400.0f);
    EXPECT_FLOAT_EQ(shown.mInfo.size, 2.0f);
}

TEST_F(DecalEffect, DynamicDecalFollowsItsEffectAtTheNextFrame)
{
    cVQMDecalEffect& decal = Made();
    cQ3DTransform turned = DecalAt(10.0f, 20.0f);
    // A quarter turn about the vertical axis.
    turned.rotation[0][0] = 0.0f;
    turned.rotation[2][0] = -1.0f;
    decal.SetTransforms(turned, cQ3DTransform());
    decal.Start(tTransition::kTransitionSoft);
    // Rotation is given in turns, so a quarter turn reads 0.25.
    EXPECT_FLOAT_EQ(Shown().mInfo.rotation, 0.25f);
    decal.SetTransforms(DecalAt(50.0f, 60.0f), cQ3DTransform());
    // Still the old place; the new one is taken over by the Update below.
    EXPECT_FLOAT_EQ(Shown().mInfo.x, 10.0f);
    decal.Update(0.1f);
    EXPECT_FLOAT_EQ(Shown().mInfo.x, 50.0f);
    EXPECT_FLOAT_EQ(Shown().mInfo.z, 60.0f);
}

TEST_F(DecalEffect, CityScaleAndCellRectanglesIgnoreLaterMoves)
{
    mDescription.mFlags = cDescription::kDecalCityScale;
    cVQMDecalEffect& city = Made();
    city.SetTransforms(DecalAt(5.0f, 5.0f), cQ3DTransform());
    city.Start(tTransition::kTransitionSoft);
    // The centre of the city instead of (5, 5), with the longer side, 2048, as the size.
    EXPECT_FLOAT_EQ(Shown().mInfo.x, 1024.0f);
    EXPECT_FLOAT_EQ(Shown().mInfo.z, 512.0f);
    EXPECT_FLOAT_EQ(Shown().mInfo.size, 2048.0f);

    mDescription.mFlags = cDescription::kDecalRepeat;
    cVQMDecalEffect& rect = Made();
    // Cell edges x 2 to 6 and z 3 to 5. The middle is cell 4 both ways and lands at 64 m, so a
    // cell is 16 m. Four cells of width give the size 64, two of depth the aspect 0.5, and the
    // texture repeats once per cell, 4 by 2.
    const float edges[4] = {2.0f, 3.0f, 6.0f, 5.0f};
    ASSERT_TRUE(rect.SetFloatParams(cVQMDecalEffect::kCellRectParam, edges, 4));
    rect.SetTransforms(DecalAt(5.0f, 5.0f), cQ3DTransform());
    rect.Start(tTransition::kTransitionSoft);
    rect.Update(0.1f);
    const cITRNOverlayManager::cDecalInfo& info = Shown().mInfo;
    EXPECT_FLOAT_EQ(info.x, 64.0f);
    EXPECT_FLOAT_EQ(info.z, 64.0f);
    EXPECT_FLOAT_EQ(info.size, 64.0f);
    EXPECT_FLOAT_EQ(info.aspectScale, 0.5f);
    EXPECT_FLOAT_EQ(info.uRepeat, 4.0f);
    EXPECT_FLOAT_EQ(info.vRepeat, 2.0f);
}

TEST_F(DecalEffect, RefusesRectanglesWithoutWidthAndShortParameters)
{
    cVQMDecalEffect& decal = Made();
    const float flat[4] = {3.0f, 3.0f, 3.0f, 8.0f};
    const float pair[2] = {1.0f, 2.0f};
    // The refusals in turn: no width between 3 and 3, two values where four are needed, one where
    // two are needed, and an unknown parameter number.
    EXPECT_FALSE(decal.SetFloatParams(cVQMDecalEffect::kCellRectParam, flat, 4));
    EXPECT_FALSE(decal.SetFloatParams(cVQMDecalEffect::kCellRectParam, pair, 2));
    EXPECT_FALSE(decal.SetFloatParams(cVQMDecalEffect::kLODScaleParam, pair, 1));
    EXPECT_FALSE(decal.SetFloatParams(9, pair, 2));
    // Nothing of the refused rectangle stuck: the decal still follows moves.
    decal.SetTransforms(DecalAt(40.0f, 30.0f), cQ3DTransform());
    decal.Start(tTransition::kTransitionSoft);
    EXPECT_FLOAT_EQ(Shown().mInfo.x, 40.0f);
    EXPECT_FLOAT_EQ(Shown().mInfo.aspectScale, 1.0f);
}

TEST_F(DecalEffect, ScalesLookAndTextureComeFromTheParametersAndTheDescription)
{
    mDescription.mFlags = cDescription::kDecalLight;
    mDescription.mDrawMode = cITRNOverlayManager::kDrawModeShadow;
    cVQMDecalEffect& decal = Made();
    const float alpha = 0.5f;
    // The size follows the second of the two values, 3.
    const float lod[2] = {9.0f, 3.0f};
    EXPECT_TRUE(decal.SetFloatParams(cVQMDecalEffect::kAlphaParam, &alpha, 1));
    EXPECT_TRUE(decal.SetFloatParams(cVQMDecalEffect::kLODScaleParam, lod, 2));
    cQ3DTextureBinding binding(nullptr, 0, nullptr);
    // The binding lives on the stack. This reference of the test's own keeps the count from
    // falling to zero when the decal gives its own back.
    binding.AddRef();
    void* const texture[1] = {&binding};
    EXPECT_TRUE(decal.SetVoidParams(cVQMDecalEffect::kTextureParam, texture, 1));
    EXPECT_EQ(binding.RefCount(), 2u);
    decal.Start(tTransition::kTransitionSoft);
    EXPECT_EQ(Shown().mpBinding, &binding);
    EXPECT_FLOAT_EQ(Shown().mAlpha, 0.5f);
    EXPECT_FLOAT_EQ(Shown().mInfo.size, 3.0f);
    EXPECT_EQ(Shown().mFlags, 1u);
    EXPECT_EQ(Shown().mDrawMode, cITRNOverlayManager::kDrawModeShadow);
    decal.Stop(tTransition::kTransitionSoft);
    // A new description lets the texture go.
    decal.SetDescription(mDescription);
    // Just the test's reference is left, so the decal no longer holds the binding when it goes out
    // of scope.
    EXPECT_EQ(binding.RefCount(), 1u);
}

TEST_F(DecalEffect, RingsUseTheirTextureID)
{
    mDescription.mFlags = cDescription::kDecalRing;
    Made().Start(tTransition::kTransitionSoft);
    EXPECT_TRUE(Shown().mbRing);
    EXPECT_EQ(Shown().mTexture, 0x1234u);
}

TEST_F(DecalEffect, DoesNotStartWithoutATerrainViewOrWithARefusedTexture)
{
    WL::spTerrain = nullptr;
    Made().Start(tTransition::kTransitionSoft);
    EXPECT_FALSE(mpDecal->IsStarted());
    WL::spTerrain = &mTerrain;
    mDescription.mTextureID = cRecordingOverlays::kRefusedTexture;
    Made().Start(tTransition::kTransitionSoft);
    EXPECT_FALSE(mpDecal->IsStarted());
    // A refused texture must leave no decal number behind that a later stop or update could act
    // on.
    EXPECT_EQ(mpDecal->DecalID(), cVQMDecalEffect::kNoDecal);
}

TEST_F(DecalEffect, RotateVariationTurnsSomeDecalsTheOtherWay)
{
    mDescription.mRotateVary = 0.5f;
    // A single value keeps the curve flat, so differences in rotation come from the variation
    // alone.
    mDescription.mRotateCurve = {1.0f};
    bool negative = false, positive = false;
    // The direction is drawn for each decal; 64 of them make it very unlikely that one sign never
    // turns up.
    for (int i = 0; i < 64; ++i)
    {
        Made().Start(tTransition::kTransitionSoft);
        const float rotation = Shown().mInfo.rotation;
        EXPECT_LE(std::fabs(rotation), 0.5f);
        negative |= rotation < 0.0f;
        positive |= rotation > 0.0f;
        mpDecal->Stop(tTransition::kTransitionHard);
    }
    EXPECT_TRUE(negative && positive);
}
} // namespace
