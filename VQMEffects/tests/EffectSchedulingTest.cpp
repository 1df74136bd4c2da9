/*
 * Follows effects through the manager's scheduler: which components are built at a level of
 * detail, how they change on zoom or priority, and when finished objects return to their pools.
 * Tests describe an effect by name, make it through the fixture, send messages or draw frames, and
 * then look at the recording components and pool counts. Recycling happens as a frame is drawn, so
 * letting go of an effect shows in the counts only after DrawAFrame. Two tests without the fixture
 * check the frame pass's sort axis and the particle density.
 */
#include "VQMEffects/Manager/cVQMEffectFramePass.h"
#include "VQMEffects/Manager/cVQMEffectScheduler.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Particles/VQMParticleDensity.h"
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"
#include "VQMEffects/tests/AllocationCounter.h"
#include "VQMEffects/tests/DynamicParticleWorld.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"
#include "VQMEffects/tests/RecordingOverlays.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using tRecord = cVQMEffectDescription::cDescriptionRec;
using tTransition = cIVQMVisualEffect::tTransitionType;

// Components of the puff table at levels of detail first up to, not
// including, end.
tRecord Puff(uint8 first, uint8 end)
{
    tRecord record;
    record.mName = "puff";
    record.mType = kVQMComponentSound;
    record.mLODBegin = first;
    record.mLODEnd = end;
    return record;
}

tRecord Nested(const char* name)
{
    tRecord record;
    record.mName = name;
    record.mType = kVQMComponentVisualEffect;
    return record;
}

// The last values of a float parameter type the component was handed.
std::vector<float> LastFloats(const cRecordingComponent& component, cIVQMVisualEffect::tParamType type)
{
    // Walks backwards from the newest entry, so the first match is the latest. The result is empty
    // if the type was never handed over.
    for (auto floats = component.mFloats.rbegin(); floats != component.mFloats.rend(); ++floats)
        if (floats->type == type)
            return floats->values;
    return {};
}

// A sequence that asks the manager for an effect as soon as it starts.
class cSpawningComponent : public cRecordingComponent
{
public:
    cSpawningComponent(cIVQMEffectsManager& manager, const char* name) : mManager(manager), mName(name) {}
    void Start(tTransitionType transition) override
    {
        // The base call records the transition first, so the component already counts as started
        // when the manager is asked for another effect.
        cRecordingComponent::Start(transition);
        cIVQMVisualEffect* made = nullptr;
        if (mManager.CreateVisualEffect(mName, &made))
        {
            // mSpawned takes a reference of its own before the one from CreateVisualEffect is
            // given back. The new effect therefore stays held until mSpawned is cleared.
            mSpawned = made;
            made->Release();
        }
    }
    cIVQMEffectsManager& mManager;
    const char* mName;
    cJXAutoRefCount<cIVQMVisualEffect> mSpawned;
};

class cSpawningDescription : public cMakingDescription
{
public:
    cSpawningDescription(cIVQMEffectsManager& manager, const char* name)
        : cMakingDescription(kVQMComponentSequence), mManager(manager), mName(name)
    {
    }
    cIVQMComponentEffect* Instantiate() override
    {
        // mMade owns the object, and the AddRef is the caller's share. A component that has been
        // let go can thus still be inspected afterwards, with an mCount of 0.
        cRecordingComponent* made =
            mMade.emplace_back(std::make_unique<cSpawningComponent>(mManager, mName)).get();
        made->AddRef();
        return made;
    }
    cIVQMEffectsManager& mManager;
    const char* mName;
};

class EffectScheduling : public cEffectsManagerFixture
{
protected:
    void SetUp() override
    {
        cEffectsManagerFixture::SetUp();
        mManager->AddComponentDescription("puff", &mPuffs);
        Deliver(cVQMEffectsManager::kMsgCityViewReady);
    }

    void Describe(const char* name, std::vector<tRecord> records, uint32 flags = 0)
    {
        cVQMEffectDescription description;
        description.mFlags = flags;
        description.mComponents = std::move(records);
        mManager->AddEffectDescription(name, description);
    }
    // Level of detail lod is zoom lod - 1.
    void ZoomToLOD(int32 lod)
    {
        // The message carries the old and the new view state, taken as mutable pointers, hence the
        // casts. LOD 3, for example, is sent as zoom 2.
        const cVQMViewState before{mManager->Zoom(), 0}, after{lod - 1, 0};
        Deliver(cVQMEffectsManager::kMsgViewZoomedOrRotated, 0, const_cast<cVQMViewState*>(&before),
                const_cast<cVQMViewState*>(&after));
        ASSERT_EQ(mManager->LOD(), lod);
    }
    void DrawAFrame() { mManager->Update(nullptr); }
    // Indices follow the order of making over the whole test, not the records of one effect, and
    // at() throws if fewer were made.
    cRecordingComponent& Puffed(size_t index) { return *mPuffs.mMade.at(index); }
    // The description records the effect's components were made from.
    static std::vector<int32> RecordsOf(const cVQMVisualEffect& effect)
    {
        // A component added by hand, and not from a record, appears as -1.
        std::vector<int32> records;
        for (const cVQMVisualEffect::cComponentRec& component : effect.Components())
            records.push_back(component.mRecordIndex);
        return records;
    }

    cMakingDescription mPuffs;
    // Outlives the manager, whose pooled components may hold it.
    cDebrisModel mCrateModel{{{0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}}};
    // Its components ask for embers.
    cSpawningDescription mSpawner{*mManager, "ember"};
};
} // namespace

TEST_F(EffectScheduling, AZoomAddsTheComponentsComingIntoRangeAndDropsThoseLeavingIt)
{
    ZoomToLOD(2);
    // The end is exclusive: record 0 covers levels 3 and 4, record 1 covers 1 and 2. The step from
    // 2 to 3 therefore swaps one for the other.
    Describe("smoke", {Puff(3, 5), Puff(1, 3)});
    auto effect = Made("smoke");
    effect->Start(tTransition::kTransitionSoft);
    ASSERT_EQ(RecordsOf(*effect), std::vector<int32>{1});

    ZoomToLOD(3);
    EXPECT_EQ(RecordsOf(*effect), std::vector<int32>{0});
    ASSERT_EQ(mPuffs.mMade.size(), 2u);
    // Puffed(0) comes from record 1, which was made first. It started softly with the effect and
    // is stopped hard on leaving the range; its replacement is started hard, since the effect is
    // already running.
    EXPECT_EQ(Puffed(0).mTransitions,
              (std::vector<tTransition>{tTransition::kTransitionSoft, tTransition::kTransitionHard}));
    EXPECT_EQ(Puffed(0).mCount, 0u) << "the dropped component was let go";
    EXPECT_EQ(Puffed(1).mTransitions, std::vector<tTransition>{tTransition::kTransitionHard});

    // An effect not started gets its components unstarted.
    auto idle = Made("smoke");
    EXPECT_TRUE(Puffed(2).mTransitions.empty());
}

TEST_F(EffectScheduling, EmissionAndSizeScalesFollowTheLevelOfDetailAcrossTheRange)
{
    tRecord wide = Puff(1, 6);
    wide.mEmitScale[0] = 1.0f;
    wide.mEmitScale[1] = 3.0f;
    wide.mSizeScale[0] = 2.0f;
    wide.mSizeScale[1] = 0.0f;
    tRecord single = Puff(2, 3);
    single.mEmitScale[0] = 0.5f;
    single.mEmitScale[1] = 4.0f;
    Describe("wide", {wide});
    Describe("single", {single});

    const struct
    {
        // The scales run linearly from the first level to the last one inside the range, here 1 to
        // 5. At level 2 that is a quarter of the way: emission 1 + 0.25 * 2 = 1.5 and size 2 -
        // 0.25 * 2 = 1.5.
        int32 lod;
        float emission, size;
    } cases[] = {{1, 1.0f, 2.0f}, {2, 1.5f, 1.5f}, {5, 3.0f, 0.0f}};
    for (const auto& c : cases)
    {
        ZoomToLOD(c.lod);
        auto effect = Made("wide");
        EXPECT_EQ(LastFloats(*mPuffs.mMade.back(), cVQMEffectScheduler::kLODScaleParam),
                  (std::vector<float>{c.emission, c.size}))
            << "LOD " << c.lod;
    }
    // A range of one level has no span to divide by, so the first value of each pair holds: 0.5
    // for emission and the default 1 for size.
    ZoomToLOD(2);
    auto one = Made("single");
    EXPECT_EQ(LastFloats(*mPuffs.mMade.back(), cVQMEffectScheduler::kLODScaleParam),
              (std::vector<float>{0.5f, 1.0f}));

    // A component that stays through a zoom is given its new scales.
    auto kept = Made("wide");
    cRecordingComponent& component = *mPuffs.mMade.back();
    ZoomToLOD(5);
    EXPECT_EQ(LastFloats(component, cVQMEffectScheduler::kLODScaleParam), (std::vector<float>{3.0f, 0.0f}));
}

TEST_F(EffectScheduling, ASelectGroupMakesExactlyOneOfItsMembersEachTime)
{
    std::vector<tRecord> members;
    // The shares add up to 65535, splitting the 16-bit range into about 20, 30 and 50 percent.
    for (const uint16 share : {13107, 19661, 32767})
    {
        tRecord member = Puff(1, 6);
        member.mSelectGroup = 1;
        member.mProbability = share;
        members.push_back(member);
    }
    // The group's choice is made before the range is looked at.
    members.push_back(Puff(1, 6));
    Describe("spark", members);

    // With a fifth of the draws going to the rarest member, 200 builds all but rule out missing
    // one by chance.
    std::set<int32> chosen;
    for (int i = 0; i < 200; ++i)
    {
        auto effect = Made("spark");
        const std::vector<int32> records = RecordsOf(*effect);
        // One component comes from the group. The other is record 3, which has no group and is
        // made each time, after the chosen one.
        ASSERT_EQ(records.size(), 2u) << "build " << i;
        EXPECT_EQ(records.back(), 3);
        chosen.insert(records.front());
    }
    EXPECT_EQ(chosen, (std::set<int32>{0, 1, 2}));
}

TEST_F(EffectScheduling, AnEffectWithNothingInRangeFinishesAtTheNextRecyclingUnlessItMayNot)
{
    const struct
    {
        const char* name;
        uint32 flags;
        bool finishes;
    } cases[] = {
        {"plain", 0, true},
        {"kept", cVQMEffectDescription::kNoLODStop, false},
        {"endless", cVQMEffectDescription::kNoAutoStop, false},
    };
    ZoomToLOD(2);
    for (const auto& c : cases)
    {
        // Levels 4 and 5 are out of reach at level 2, so the effect starts with no components.
        // Either of the two flags is enough to keep it started through the frame.
        Describe(c.name, {Puff(4, 6)}, c.flags);
        auto effect = Made(c.name);
        effect->Start(tTransition::kTransitionSoft);
        ASSERT_TRUE(effect->Components().empty());
        DrawAFrame();
        EXPECT_EQ(effect->IsStarted(), !c.finishes) << c.name;
    }
}

TEST_F(EffectScheduling, AHeldEffectIsNeverRecycledAndAReleasedOneIsAtTheNextFrame)
{
    Describe("flash", {Puff(1, 6)});
    auto effect = Made("flash");
    // A bare pointer that holds no reference. It can still be read after the release because the
    // pool keeps the object.
    cVQMVisualEffect* const pooled = effect;
    effect->Start(tTransition::kTransitionSoft);
    effect->Stop(tTransition::kTransitionHard);
    // The effect is finished but still held here, so frames must pass without its name or its
    // place among the active ones being lost.
    DrawAFrame();
    DrawAFrame();
    EXPECT_EQ(mManager->Scheduler().ActiveCount(), 1);
    EXPECT_EQ(mManager->Scheduler().FreeCount(), 0);
    EXPECT_EQ(effect->Name(), "flash");

    effect = nullptr;
    DrawAFrame();
    EXPECT_EQ(mManager->Scheduler().ActiveCount(), 0);
    EXPECT_EQ(mManager->Scheduler().FreeCount(), 1);
    // Going back to the pool wipes the name and the description, so the next user finds nothing of
    // the old effect.
    EXPECT_TRUE(pooled->Name().empty());
    EXPECT_EQ(pooled->DescriptionIndex(), cVQMVisualEffect::kNoDescription);
    EXPECT_EQ(Puffed(0).mCount, 0u) << "its components were let go";

    // The next effect is the same object again.
    auto again = Made("flash");
    EXPECT_EQ(static_cast<cVQMVisualEffect*>(again), pooled);
    EXPECT_EQ(mManager->Scheduler().TotalCount(), 1);
}

TEST_F(EffectScheduling, NestedEffectsHaveTheirComponentsWhenCreateReturns)
{
    Describe("ember", {Puff(1, 6)});
    // The capital letter is deliberate: nested names are matched without regard to case.
    Describe("flame", {Nested("Ember")});
    Describe("bonfire", {Nested("flame"), Puff(1, 6)});
    auto effect = Made("bonfire");
    effect->Start(tTransition::kTransitionSoft);

    // The bonfire, its flame and the flame's ember. Only the bonfire and the ember have a puff,
    // hence two of them below.
    ASSERT_EQ(mManager->Scheduler().ActiveCount(), 3);
    for (const cVQMVisualEffect* each : mManager->ActiveEffects())
        EXPECT_FALSE(each->Components().empty()) << each->Name();
    ASSERT_EQ(mPuffs.mMade.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(Puffed(i).IsStarted()) << "the start reaches the nested components";

    // Once let go and finished, all three go back to the pool.
    effect->Stop(tTransition::kTransitionHard);
    effect = nullptr;
    // A nested effect stays held by its parent until the parent's components are dropped, so two
    // frames are drawn before all three are expected back.
    DrawAFrame();
    DrawAFrame();
    EXPECT_EQ(mManager->Scheduler().FreeCount(), 3);
}

TEST_F(EffectScheduling, AnEffectAComponentAsksForWhileBeingBuiltIsBuiltOnce)
{
    mManager->AddComponentDescription("spawner", &mSpawner);
    tRecord spawn;
    spawn.mName = "spawner";
    spawn.mType = kVQMComponentSequence;
    Describe("ember", {Puff(1, 6)});
    Describe("sparks", {spawn});
    tRecord closeUp = Nested("sparks");
    // Keeps the sparks out at level 2, so that they are built by the later zoom, while the bonfire
    // is already running.
    closeUp.mLODBegin = 3;
    Describe("bonfire", {closeUp});
    ZoomToLOD(2);
    auto effect = Made("bonfire");
    effect->Start(tTransition::kTransitionSoft);

    // The nested sparks start with their parent, and their sequence asks
    // for an ember in the middle of the round that builds them.
    ZoomToLOD(3);
    ASSERT_EQ(mSpawner.mMade.size(), 1u);
    EXPECT_EQ(mPuffs.mMade.size(), 1u) << "the ember was built twice";
    effect->Stop(tTransition::kTransitionHard);
    effect = nullptr;
    // The component object lives on in mMade, so its hold on the ember has to be dropped by hand.
    static_cast<cSpawningComponent&>(*mSpawner.mMade.front()).mSpawned = nullptr;
}

TEST_F(EffectScheduling, RecordsThatMakeNothingAreSkipped)
{
    tRecord outside = Puff(1, 6);
    Describe("odd", {outside, Nested("missing"), Puff(1, 6)});
    // An index past the table counts as unresolved.
    cVQMEffectDescription description;
    // The stored description is copied out, given a bad index and added again under the same name;
    // the effect below is built from that one.
    mManager->GetEffectDescription("odd", &description);
    description.mComponents[0].mIndex = 7;
    mManager->AddEffectDescription("odd", description);

    auto effect = Made("odd");
    // Record 0 yields nothing, and the others keep their own indices instead of moving up. The
    // nested record still gets a component although no effect is called "missing", while the one
    // puff made belongs to record 2.
    EXPECT_EQ(RecordsOf(*effect), (std::vector<int32>{1, 2}));
    EXPECT_EQ(mPuffs.mMade.size(), 1u);
}

TEST_F(EffectScheduling, ARecreateRebuildsEveryComponentAtTheNewPriorityLevel)
{
    cVQMEffectDescription low, high;
    low.mPriority = 2;
    low.mComponents = {Puff(1, 6)};
    high.mPriority = 4;
    high.mComponents = {Puff(1, 6), Puff(1, 6)};
    mManager->AddEffectDescription("glow", low);
    mManager->AddEffectDescription("glow", high);
    // The description with the highest priority that the level allows is used: at level 5 the one
    // of priority 4, with two puffs, and at level 3 the one of priority 2, with one.
    SetPriorityLevel(5);
    auto effect = Made("glow");
    effect->Start(tTransition::kTransitionSoft);
    ASSERT_EQ(effect->Components().size(), 2u);
    cRecordingComponent byHand;
    effect->AddComponentEffect(&byHand, nullptr);

    SetPriorityLevel(3);
    EXPECT_EQ(effect->DescriptionIndex(), 0);
    // The hand-added component, shown as -1, survives the rebuild, while both old puffs are
    // replaced by a single new one, the third made.
    EXPECT_EQ(RecordsOf(*effect), (std::vector<int32>{-1, 0}));
    EXPECT_EQ(Puffed(2).mTransitions, std::vector<tTransition>{tTransition::kTransitionHard});
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(Puffed(i).IsStarted());
    // byHand is a local declared after effect and so destroyed before it. The effect must drop it
    // here, or it would keep a pointer to a dead object.
    effect->DropComponents([](const auto&) { return true; });
}

TEST_F(EffectScheduling, WarmPoolsCreateStartStopAndReleaseWithoutAllocating)
{
    // Each creation takes two effects, the outer and the inner, so eight in a round need sixteen.
    // The long names are more than a string usually stores in place, so a fresh copy would show in
    // the allocation count.
    Describe("a_rather_long_effect_name", {Nested("an_inner_effect_with_a_long_name")});
    Describe("an_inner_effect_with_a_long_name", {});
    const auto cycle = [this]
    {
        for (int i = 0; i < 8; ++i)
        {
            cIVQMVisualEffect* made = nullptr;
            mManager->CreateVisualEffect("A_Rather_Long_Effect_Name", &made);
            made->Start(tTransition::kTransitionSoft);
            made->Stop(tTransition::kTransitionHard);
            // The released effects wait for the frames after the loop, so none is reused within a
            // round and every round needs the full sixteen.
            made->Release();
        }
        DrawAFrame();
        DrawAFrame();
    };
    // Two rounds: a recycled effect may come back in the other role, whose
    // name and components it has not held yet.
    {
        const cAllocationCounter cold;
        cycle();
        EXPECT_GT(cold.Count(), 16u) << "the first effects are made";
    }
    cycle();
    ASSERT_EQ(mManager->Scheduler().FreeCount(), 16);
    // The counter starts only after the check on the pool, so nothing but the third round is
    // measured.
    const cAllocationCounter warm;
    cycle();
    EXPECT_EQ(warm.Count(), 0u);
    EXPECT_EQ(mManager->Scheduler().TotalCount(), 16);
}

TEST(EffectFramePass, TheSortAxisTurnsWithTheView)
{
    using tAxis = cVQMEffectFramePass::tSortAxis;
    // The axes repeat after four quarter turns, so rotation 4 gives the same axis as 0.
    const tAxis expected[] = {tAxis::kPlusZ, tAxis::kMinusX, tAxis::kMinusZ, tAxis::kPlusX, tAxis::kPlusZ};
    for (int32 rotation = 0; rotation < 5; ++rotation)
        EXPECT_EQ(cVQMEffectFramePass::SortAxisForRotation(rotation), expected[rotation]) << rotation;
}

TEST(EffectFramePass, TheDensityFollowsTheParticlesDrawn)
{
    // The density is scaled by target over drawn and damping keeps that share of the old value: 1
    // becomes 0.5 undamped, or 0.5 * 1 + 0.5 * 0.5 = 0.75. With 2000 drawn, 0.25 * 5 = 1.25 is cut
    // to the base of 1. With nothing drawn there is nothing to divide by, and the base is
    // expected.
    const struct
    {
        float target, damping, base;
        uint32 drawn;
        float density, next;
    } cases[] = {
        // Twice the target halves it, damping holds some of the drop back.
        {10000, 0.0f, 1.0f, 20000, 1.0f, 0.5f},
        {10000, 0.5f, 1.0f, 20000, 1.0f, 0.75f},
        // Below the target it climbs back, never past the base.
        {10000, 0.0f, 1.0f, 5000, 0.25f, 0.5f},
        {10000, 0.0f, 1.0f, 2000, 0.25f, 1.0f},
        {10000, 0.0f, 1.0f, 0, 0.25f, 1.0f},
        // At or above the base it stays.
        {10000, 0.0f, 0.5f, 5000, 0.5f, 0.5f},
        {10000, 0.0f, 0.5f, 5000, 0.75f, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(VQMAdaptedParticleDensity({c.target, c.damping, c.base}, c.drawn, c.density), c.next)
            << c.drawn << " drawn at " << c.density;
}

TEST_F(EffectScheduling, ASnapshotFrameNeitherRecyclesNorSpendsTheAnimationTime)
{
    Describe("dust", {});
    cIVQMVisualEffect* made = nullptr;
    ASSERT_TRUE(mManager->CreateVisualEffect("dust", &made));
    // The only reference goes at once, so the effect is ready for recycling and only the snapshot
    // holds it back.
    made->Release();
    Deliver(cVQMEffectsManager::kMsgAnimationTick, 40000);
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    DrawAFrame();
    EXPECT_EQ(mManager->Scheduler().FreeCount(), 0);
    // The 40000 microseconds stay banked through the snapshot and are used up by the first
    // ordinary frame.
    EXPECT_EQ(mManager->TickMicroseconds(), 40000u);

    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, false);
    DrawAFrame();
    EXPECT_EQ(mManager->Scheduler().FreeCount(), 1);
    EXPECT_EQ(mManager->TickMicroseconds(), 0u);
}

TEST_F(EffectScheduling, DecalsComeFromTheirPoolFollowTheFramesAndGoBackWhenDone)
{
    cOverlayTerrainView view;
    cFakeTerrain terrain;
    terrain.mpView = &view;
    // The decal reaches its overlays through this global, which therefore has to be set before the
    // effect is made. The terrain is a local, so the pointer is cleared at the end.
    WL::spTerrain = &terrain;
    cVQMDecalDescription scorch;
    scorch.mTextureID = 7;
    // The size runs from 1 to 3 over a life of two seconds. One second of ticks, 1000000
    // microseconds, is half way and gives 2.
    scorch.mSizeCurve = {1.0f, 3.0f};
    scorch.mLife = 2.0f;
    mManager->AddDecalDescription("scorch", scorch);
    tRecord decal = Puff(1, 6);
    decal.mName = "scorch";
    decal.mType = kVQMComponentDecal;
    Describe("mark", {decal});

    auto effect = Made("mark");
    effect->Start(tTransition::kTransitionSoft);
    const cRecordingOverlays& overlays = view.mOverlays[cITRNTerrainView::kDynamicLand];
    ASSERT_EQ(overlays.mDecals.size(), 1u);
    Deliver(cVQMEffectsManager::kMsgAnimationTick, 1000000);
    DrawAFrame();
    EXPECT_FLOAT_EQ(overlays.mDecals[0].mInfo.size, 2.0f);

    effect->Stop(tTransition::kTransitionHard);
    effect = nullptr;
    DrawAFrame();
    EXPECT_TRUE(overlays.mDecals[0].mbRemoved);
    const auto& decals = mManager->Scheduler().Decals();
    EXPECT_TRUE(decals.Active().empty());
    EXPECT_EQ(decals.Free().size(), 1u);
    auto again = Made("mark");
    // The size still being 1 shows that the second effect took the decal from the free list
    // instead of making another.
    EXPECT_EQ(decals.Size(), 1u);
    EXPECT_EQ(decals.Active().size(), 1u);
    WL::spTerrain = nullptr;
}

TEST_F(EffectScheduling, DynamicParticlesComeFromTheirPoolAndLetTheSharedSystemGo)
{
    cJXAutoRefCount<cVQMDynamicParticleDescription> crate(new cVQMDynamicParticleDescription());
    mManager->AddDynamicParticleDescription("crate", *crate);
    tRecord particle = Puff(1, 6);
    particle.mName = "crate";
    particle.mType = kVQMComponentDynamicParticles;
    Describe("debris", {particle});

    auto effect = Made("debris");
    // The cast to cIQ3DModelInstance comes before the pointer turns into void*, because a void
    // pointer can only be turned back correctly into the type it was made from.
    void* const models[1] = {static_cast<cIQ3DModelInstance*>(&mCrateModel)};
    effect->SetVoidParams(cVQMDynamicParticleEffect::kModelParam, models, 1);
    effect->Start(tTransition::kTransitionSoft);
    // The particle system is shared and exists only while it is needed: starting the effect brings
    // it up with one particle, and recycling its last user sets the pointer back to null.
    ASSERT_NE(cVQMDynamicParticleEffect::spDynamicSystem, nullptr);
    EXPECT_EQ(cVQMDynamicParticleEffect::spDynamicSystem->Particles().size(), 1u);

    effect->Stop(tTransition::kTransitionHard);
    effect = nullptr;
    DrawAFrame();
    EXPECT_EQ(cVQMDynamicParticleEffect::spDynamicSystem, nullptr);
    const auto& particles = mManager->Scheduler().DynamicParticles();
    EXPECT_TRUE(particles.Active().empty());
    EXPECT_EQ(particles.Free().size(), 1u);
}
