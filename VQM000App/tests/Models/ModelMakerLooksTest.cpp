/*
 * Changes an occupant's models through a model maker and checks which look their materials end
 * with: one texture, a night texture at stage 1, or a condition texture at stage 1. The tests get
 * occupants with models from the fixture, drive mMaker by direct calls or messages, then read the
 * materials, the changes the renderer recorded and the resource keys asked for. What is put on
 * depends on the lot's condition, the light, the zoom and whether the building is lit. The
 * recordings grow as a test runs, so expected lists and sizes depend on the order of the calls.
 */
#include "VQM000App/tests/Models/ModelMakerLooksFixture.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"

namespace
{
constexpr uint32 kKeepsLook = 0x09F00E59;
constexpr uint32 kLitWithBuilding = 0x4A9F188B;
constexpr uint32 kStateFrames = 0x4A70D491;
constexpr uint32 kWhiteUnderLight = 0xFEFE8000; // white tinted by (1.0, 0.5, 0.0)
} // namespace

class ModelMakerLooks : public ModelMakerLooksFixture
{
protected:
    using Change = std::pair<cIQ3DModelInstance*, int>;

    // Returns a copy of what the renderer has recorded so far, in order. It clears nothing, so a
    // test that wants only later changes must empty mChanges itself.
    std::vector<Change> Changes() const { return mView.mRenderer.mChanges; }
    // A failed ASSERT leaves only this helper, not the calling test. Each one stands before the
    // reads it guards, so a missing binding is reported instead of dereferenced.
    void ExpectNightStage(const cQ3DMaterial& material)
    {
        ASSERT_EQ(material.mTextureCount, 2);
        const cQ3DTextureStage& night = material.mStages[1];
        EXPECT_EQ(night.mTextureID, kNightTexture);
        ASSERT_TRUE(night.mpBinding);
        EXPECT_EQ(night.mpBinding->GetTextureID(), kNightTexture);
        ExpectSecondStage(night, 2, 0, 0);
    }
    // One wrap value serves both directions and one filter value both filters. A night texture is
    // expected with 2, 0, 0 and a condition texture with 3, 1, 1.
    static void ExpectSecondStage(const cQ3DTextureStage& stage, uint8 wrap, uint8 filter, uint8 transform)
    {
        EXPECT_EQ(stage.mWrapS, wrap);
        EXPECT_EQ(stage.mWrapT, wrap);
        EXPECT_EQ(stage.mMagFilter, filter);
        EXPECT_EQ(stage.mMinFilter, filter);
        EXPECT_EQ(stage.mEnvMode, 2);
        EXPECT_EQ(stage.mTransform, transform);
    }
    // The count alone is not enough: the second stage must also have let go of its binding, or an
    // old texture would stay attached there.
    static void ExpectPlain(const cQ3DMaterial& material)
    {
        EXPECT_EQ(material.mTextureCount, 1);
        EXPECT_FALSE(material.mStages[1].mpBinding);
    }
};

TEST_F(ModelMakerLooks, AnOccupantThatKeepsItsLookIsLeftAlone)
{
    auto building = MakeBuilding(true);
    // The night texture is made available so that this lit building would change if the property
    // did not hold it back.
    mTextures.KnowByID(kNightTexture);
    SetBool(building, kKeepsLook);
    for (uint32 condition : {0u, 4u})
        mMaker->ApplyLotStateEffect(building, condition);
    ExpectPlain(MaterialOf(mModel));
    EXPECT_TRUE(Changes().empty());
    // An empty list shows that no condition texture was even asked for, rather than fetched and
    // left unused.
    EXPECT_TRUE(mResources->mAsked.empty());
}

TEST_F(ModelMakerLooks, ALitBuildingShowsItsNightTexturesWhereThereAreAny)
{
    auto building = MakeBuilding(true);
    mTextures.KnowByID(kNightTexture);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kNew);
    ExpectNightStage(MaterialOf(mModel, 0));
    ExpectNightStage(MaterialOf(mModel, 1));
    // Both materials gained a stage, yet the renderer hears of the model once.
    EXPECT_EQ(Changes(), (std::vector<Change>{{mModel, 2}}));
}

TEST_F(ModelMakerLooks, ALitBuildingWithoutNightVariantsEndsWithOneTexturePerMaterial)
{
    auto building = MakeBuilding(true);
    // The abandoned look goes on first so that there is a second texture to drop.
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kAbandoned);
    ASSERT_EQ(MaterialOf(mModel).mTextureCount, 2);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kNew);
    ExpectPlain(MaterialOf(mModel, 0));
    ExpectPlain(MaterialOf(mModel, 1));
    // Dropping the condition texture is a change of look the renderer hears.
    EXPECT_EQ(Changes(), (std::vector<Change>{{mModel, 2}, {mModel, 2}}));
}

TEST_F(ModelMakerLooks, AbandonedToNewGivesNightTexturesAtNightAndThePlainLookByDay)
{
    auto building = MakeBuilding(true);
    mTextures.KnowByID(kNightTexture);
    for (bool night : {true, false})
    {
        // The second pass starts from the night texture left by the first, so the abandoned
        // condition has to replace it before the day look is checked.
        building->SetLit(night);
        // The old condition comes before the new one in the arguments. Only the lot is passed, so
        // the building's models have to be reached through it.
        mMaker->DoLotStateChanged(&mLots.mLot, cIVQMLot::kNew, cIVQMLot::kAbandoned);
        ASSERT_EQ(MaterialOf(mModel).mTextureCount, 2) << night;
        EXPECT_EQ(MaterialOf(mModel).mStages[1].mpBinding, mMaker->GetConditionTexture(4)) << night;
        mMaker->DoLotStateChanged(&mLots.mLot, cIVQMLot::kAbandoned, cIVQMLot::kNew);
        if (night)
            ExpectNightStage(MaterialOf(mModel));
        else
            ExpectPlain(MaterialOf(mModel));
    }
}

TEST_F(ModelMakerLooks, ConditionTexturesAreTintedByTheLightAndRemadeForANewZoom)
{
    mLight.mLight = {1.0f, 0.5f, 0.0f};
    auto building = MakeBuilding(false);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kDistressed1);
    // One condition leads to one key: a slot is filled when it is first needed, not all five
    // together.
    ASSERT_EQ(mResources->mAsked.size(), 1u);
    // The instance is a base plus the zoom: 2 here, and 3 once the view goes from zoom 2 to zoom 3
    // further down.
    EXPECT_EQ(mResources->mAsked[0], (cHBPersistResourceKey{0x7AB50E44, kTextureGroup, 0x294ECDD0 + 2}));
    EXPECT_EQ(mTextures.mTintedTexels, std::vector<uint32>{kWhiteUnderLight});
    const cQ3DMaterial& material = MaterialOf(mModel);
    ASSERT_EQ(material.mTextureCount, 2);
    const cQ3DTextureStage& stage = material.mStages[1];
    EXPECT_EQ(stage.mpBinding, mMaker->GetConditionTexture(0));
    ExpectSecondStage(stage, 3, 1, 1);
    EXPECT_EQ(stage.mTextureScale, 50.0f);
    EXPECT_EQ(Changes(), (std::vector<Change>{{mModel, 2}}));

    // The slot is made once per zoom.
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kDistressed1);
    EXPECT_EQ(mResources->mAsked.size(), 1u);
    ChangeView(2, 0, 3, 0);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kDistressed1);
    ASSERT_EQ(mResources->mAsked.size(), 2u);
    EXPECT_EQ(mResources->mAsked[1].instance, 0x294ECDD0u + 3);
}

TEST_F(ModelMakerLooks, EachConditionHasItsSlotAndWithoutATextureThePlainLook)
{
    auto building = MakeBuilding(false);
    // Slots do not follow the numeric order of the conditions: 4 takes the last slot, after 5 and
    // 6, so a slot cannot be had by subtracting 2 from the condition.
    const struct
    {
        uint32 condition;
        int slot;
    } conditions[] = {{2, 0}, {3, 1}, {5, 2}, {6, 3}, {4, 4}};
    for (const auto& c : conditions)
    {
        mMaker->ApplyLotStateEffect(building, c.condition);
        EXPECT_TRUE(mMaker->GetConditionTexture(c.slot)) << c.condition;
        EXPECT_EQ(MaterialOf(mModel).mStages[1].mpBinding, mMaker->GetConditionTexture(c.slot))
            << c.condition;
    }
    for (uint32 condition : {1u, 7u})
    {
        // A condition texture is put on first; otherwise the plain look could be left over from
        // the step before and prove nothing.
        mMaker->ApplyLotStateEffect(building, cIVQMLot::kAbandoned);
        mMaker->ApplyLotStateEffect(building, condition);
        ExpectPlain(MaterialOf(mModel));
    }
    // The loop above already filled slot 2, so emptying the resources would not reach it at the
    // same zoom. Going from zoom 2 to 3 makes the slot be built again, and the missing resource
    // then leaves it null.
    mResources->mObjects.clear();
    ChangeView(2, 0, 3, 0);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kScorched1);
    EXPECT_FALSE(mMaker->GetConditionTexture(2));
    ExpectPlain(MaterialOf(mModel));
}

TEST_F(ModelMakerLooks, ALightChangeBelowTheToleranceRebuildsNothing)
{
    auto building = MakeBuilding(false);
    mMaker->ApplyLotStateEffect(building, cIVQMLot::kDistressed2);
    cQ3DTextureBinding* texture = mMaker->GetConditionTexture(1);
    ASSERT_TRUE(texture);
    // Drops the tint made for slot 1, so that the list holds only what the light messages cause.
    mTextures.mTintedTexels.clear();

    // One component is 0.00005 short of 1, which is within the tolerance, so nothing is tinted
    // again.
    mLight.mLight = {1.0f, 1.0f - 5e-5f, 1.0f};
    Send(cVQMModelMaker::kLightingChangedMessage);
    EXPECT_TRUE(mTextures.mTintedTexels.empty());

    mLight.mLight = {1.0f, 0.5f, 0.0f};
    Send(cVQMModelMaker::kLightingChangedMessage);
    // All five slots: the one in use keeps its binding and takes the new tint.
    EXPECT_EQ(mTextures.mTintedTexels, std::vector<uint32>(5, kWhiteUnderLight));
    // The one replacement is slot 1, the only slot filled before; the other four are made new. The
    // pointer has to stay the same because the material refers to that binding and would otherwise
    // keep the old tint.
    EXPECT_EQ(mTextures.mReplaced, 1);
    EXPECT_EQ(mMaker->GetConditionTexture(1), texture);
    EXPECT_EQ(MaterialOf(mModel).mStages[1].mpBinding, texture);
    for (int slot = 0; slot < cVQMModelMaker::kConditionTextureCount; ++slot)
        EXPECT_TRUE(mMaker->GetConditionTexture(slot)) << slot;
}

TEST_F(ModelMakerLooks, OnlyTypesWithLooksTakeTheirLotsCondition)
{
    // The foundation is the one type here whose answer depends on more than the type: usage 1
    // takes the condition, usage 2 does not.
    const struct
    {
        uint32 type;
        int foundationUsage;
        bool changed;
    } cases[] = {
        {cIVQMOccupant::kTypeBuilding, 0, true},
        {cIVQMOccupant::kTypePipeToBuildingConnection, 0, true},
        {cIVQMOccupant::kTypeSubwayToStationConnection, 0, true},
        {cIVQMOccupant::kTypeProp, 0, true},
        {cIVQMOccupant::kTypeNetwork, 0, true},
        {cIVQMOccupant::kTypeFoundation, 1, true},
        {cIVQMOccupant::kTypeFoundation, 2, false},
        {cIVQMOccupant::kTypeFlora, 0, false},
        {cIVQMOccupant::kTypeLotBaseTexture, 0, false},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cVQMOccupant> occupant;
        if (c.type == cIVQMOccupant::kTypeFoundation)
        {
            // The usage is set through the foundation class before the reference is stored under
            // the base type that the rest of the loop works with.
            cJXAutoRefCount<cVQMFoundationOccupant> foundation(new cVQMFoundationOccupant);
            foundation->SetUsage(c.foundationUsage);
            occupant = foundation;
        }
        else
            occupant = new cTypedOccupant(c.type);
        cQ3DModelInstance* model = AddModel(occupant);
        mMaker->ApplyStateEffectToModels(occupant, c.type, cIVQMLot::kAbandoned);
        // A condition texture is the second one in a material, so the count tells whether the type
        // was let through.
        EXPECT_EQ(MaterialOf(model).mTextureCount, c.changed ? 2 : 1) << std::hex << c.type;
    }
}

TEST_F(ModelMakerLooks, ThePropStateChangesFramesOrRemakesTheModels)
{
    cJXAutoRefCount<cFakePropOccupant> framed(new cFakePropOccupant), remade(new cFakePropOccupant);
    SetBool(framed, kStateFrames);
    cQ3DModelInstance* model = AddModel(framed);
    AddModel(framed);
    mView.mRenderer.mHeld.erase(model);
    AddModel(remade);
    // Both recordings are emptied after the setup, so that what follows counts the messages alone.
    mMaker->mCalls.clear();
    mView.mRenderer.mChanges.clear();

    Send(cVQMModelMaker::kPropStateMessage, static_cast<cIVQMOccupant*>(framed.operator->()));
    EXPECT_EQ(Changes().size(), 1u) << "only the model the renderer holds";
    EXPECT_TRUE(mMaker->mCalls.empty());

    Send(cVQMModelMaker::kPropStateMessage, static_cast<cIVQMOccupant*>(remade.operator->()));
    // A prop without kStateFrames is removed and then added again; the order of the two calls is
    // part of what is checked.
    cIVQMOccupant* prop = remade.operator->();
    EXPECT_EQ(mMaker->mCalls,
              (std::vector<cRecordingModelMaker::Call>{{"remove", prop, false}, {"add", prop, true}}));
    // This is still the one change from the framed prop: remaking models is not also recorded as a
    // change.
    EXPECT_EQ(Changes().size(), 1u);
}

TEST_F(ModelMakerLooks, TheLitStateMessageAppliesTheConditionOfTheLotUnderTheOccupant)
{
    mTextures.KnowByID(kNightTexture);
    auto building = MakeBuilding(true);
    // A prop lit with the building of the lot under its cells.
    cJXAutoRefCount<cFakePropOccupant> prop(new cFakePropOccupant);
    SetBool(prop, kLitWithBuilding);
    cQ3DModelInstance* propModel = AddModel(prop);
    VQMRect<int> cells;
    prop->GetBoundingCityCells(cells);
    // The lot's rectangle begins at the prop's own first cell, so that a search by cell can find
    // this lot and, through it, the building.
    mLots.mLot.mCells = {cells.x1, cells.z1, 2, 2};

    mLots.mLot.mCondition = cIVQMLot::kScorched2;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMModelMaker::kLitStateMessage);
    message->SetIHBUnknown(static_cast<cIVQMOccupant*>(building.operator->()));
    // The message names the occupant but carries no condition, so the condition is taken from the
    // lot when the message is handled. That is why the same message gives another look further
    // down.
    mMaker->DoMessage(message);
    EXPECT_EQ(MaterialOf(mModel).mStages[1].mpBinding, mMaker->GetConditionTexture(3));

    mLots.mLot.mCondition = cIVQMLot::kNew;
    mMaker->DoMessage(message);
    ExpectNightStage(MaterialOf(mModel));
    mMaker->ApplyLotStateEffect(prop, cIVQMLot::kNew);
    ExpectNightStage(MaterialOf(propModel));
    // Nothing about the prop or the lot's condition changes here; switching the building off is
    // enough for the prop to lose its night texture at the next call.
    building->SetLit(false);
    mMaker->ApplyLotStateEffect(prop, cIVQMLot::kNew);
    ExpectPlain(MaterialOf(propModel));
}
