#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/tests/Water/LavaWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using tLava = cTRNVolcanoLava;
constexpr int kLavaCells = 64;

class VolcanoLava : public LavaWorld
{
protected:
    std::vector<std::string>& FireEvents() { return mDisasters.mFire.mEvents; }
};

TEST_F(VolcanoLava, LavaOnTheCityEdgeDrainsOutInsteadOfFlowing)
{
    mLava->SetLavaHeightByCityCell(0, 10, 5.0f);
    mLava->SetLavaHeightByCityCell(kLavaCells, kLavaCells, 5.0f);
    mLava->DoLavaFlow(1000);
    EXPECT_FLOAT_EQ(Lava(0, 10), 5.0f - 5.0f * 1e-7f * 1000);
    EXPECT_FLOAT_EQ(Lava(kLavaCells, kLavaCells), 5.0f - 5.0f * 1e-7f * 1000);
    EXPECT_EQ(Lava(1, 10), 0.0f) << "nothing reaches a neighbour";

    mLava->DoLavaFlow(100000000);
    EXPECT_GE(Lava(0, 10), 0.0f) << "a long tick drains what there is, no more";
}

TEST_F(VolcanoLava, LavaRunsToTheLowestSurfaceAtTheTunedRate)
{
    constexpr uint32 kTick = 100000;
    // Half the surface difference is 2 m: a sixth of the full rate.
    mLava->SetLavaHeightByCityCell(10, 10, 4.0f);
    mLava->DoLavaFlow(kTick);
    const float slow = 8e-7f * (2.0f / 12.0f) * 2.0f * kTick;
    EXPECT_FLOAT_EQ(Lava(9, 10), slow) << "the first edge neighbour of equal drop";
    EXPECT_FLOAT_EQ(Lava(10, 10), 4.0f - slow);

    // A drop of 30 m beyond: the full rate, at most the lava there is.
    mLava->SetLavaHeightByCityCell(9, 10, 0.0f);
    mLava->SetLavaHeightByCityCell(10, 10, 4.0f);
    Pit(11, 10, 30.0f);
    mLava->DoLavaFlow(kTick);
    EXPECT_FLOAT_EQ(Lava(11, 10), 8e-7f * 4.0f * kTick);
    EXPECT_FLOAT_EQ(Lava(10, 10), 4.0f - 8e-7f * 4.0f * kTick);
    EXPECT_EQ(mLava->GetNeighborWithLowestLavaLevel(Index(11, 10)), -1) << "nothing lies lower than the pit";
}

TEST_F(VolcanoLava, ThinLavaThinsAndVanishesWhileDeepLavaTurnsToGround)
{
    mLava->SetSolidificationRate(1e-6f);
    struct
    {
        float lava;
        float after;
        bool raises;
    } cases[] = {
        {1.0f, 0.9f, false}, {1.99f, 1.99f * 0.9f, false}, {0.099f, 0.0f, false}, {3.0f, 3.0f * 0.9f, true}};
    for (const auto& c : cases)
    {
        Pit(20, 20, 10.0f);
        mLava->SetLavaHeightByCityCell(20, 20, c.lava);
        mLava->DoLavaFlow(100000);
        EXPECT_FLOAT_EQ(Lava(20, 20), c.after) << c.lava;
        const float rise = c.raises ? 0.1f * 3.0f * 0.8f : 0.0f;
        EXPECT_NEAR(Ground(20, 20), kGround - 10.0f + rise, 1e-4f) << c.lava;
    }
    EXPECT_EQ(mLava->Decals().size(), 1u) << "only solidified lava leaves a scorch";
    EXPECT_TRUE(mTerrain->IsAccumulatingTextureUpdates()) << "new ground gets its textures in batches";
    mLava->Shutdown();
    EXPECT_FALSE(mTerrain->IsAccumulatingTextureUpdates());
}

TEST_F(VolcanoLava, LavaInWaterSolidifiesFiveTimesAsFastAndAtMostAllOfIt)
{
    for (const float share : {0.1f, 0.3f})
        for (const bool water : {false, true})
        {
            Pit(30, 30, 10.0f);
            mWater.SetDepth(Index(30, 30), water ? 8.0f : 0.0f);
            mLava->SetLavaHeightByCityCell(30, 30, 3.0f);
            mLava->SetSolidificationRate(share / 1000.0f);
            mLava->DoLavaFlow(1000);
            const float solid = std::min(1.0f, water ? 5.0f * share : share) * 3.0f;
            EXPECT_NEAR(Lava(30, 30), 3.0f - solid, 1e-5f) << share << " " << water;
            EXPECT_NEAR(Ground(30, 30), kGround - 10.0f + solid * 0.8f, 1e-4f) << share << " " << water;
        }
}

TEST_F(VolcanoLava, CellsCatchFireOnceAtTheBurnDepthAndBurnDownOnceAtTheDeepFryDepth)
{
    struct
    {
        float before;
        float added;
        const char* what;
    } cases[] = {{0.0f, 0.005f, nullptr}, {0.005f, 0.005f, "ignite"}, {0.01f, 1.0f, nullptr},
                 {1.5f, 0.5f, "burn"},    {2.0f, 1.0f, nullptr},      {0.0f, 3.0f, "ignite"}};
    for (const auto& c : cases)
    {
        FireEvents().clear();
        mLava->SetThingsOnFire(Index(10, 10), c.before, c.added);
        const std::string w = c.what ? c.what : "";
        const std::vector<std::string> expected =
            c.what ? std::vector<std::string>{w + " 9 9",  "cause 3", w + " 10 9",  "cause 3",
                                              w + " 9 10", "cause 3", w + " 10 10", "cause 3"}
                   : std::vector<std::string>{};
        EXPECT_EQ(FireEvents(), expected) << c.before << " + " << c.added;
    }
    EXPECT_FALSE(mDisasters.mFire.mbChanceOrNoForce) << "lava forces its fires without a chance";
}

TEST_F(VolcanoLava, OnlyFlammableCellsOfTheCityCatchFire)
{
    mFlammability.mCells = {{9, 10}};
    mLava->SetThingsOnFire(Index(10, 10), 0.0f, 1.0f);
    EXPECT_EQ(FireEvents(), (std::vector<std::string>{"ignite 9 10", "cause 3"}));

    // Every cell is flammable to the simulator; the lava keeps to the city.
    mFlammability.mCells.clear();
    FireEvents().clear();
    mLava->SetThingsOnFire(Index(0, 0), 0.0f, 1.0f);
    mLava->SetThingsOnFire(Index(kLavaCells, kLavaCells), 0.0f, 1.0f);
    EXPECT_EQ(FireEvents(), (std::vector<std::string>{"ignite 0 0", "cause 3", "ignite 63 63", "cause 3"}));
}

TEST_F(VolcanoLava, AnEruptionFeedsItsOrificeAndBurnsItsSurroundingsEightCellsATick)
{
    mLava->StartLavaFlow(10.5f * 16, 12 * 16, 20.0f, false);
    EXPECT_EQ(mLava->OrificeRect(), (VQMRect<int>{9, 11, 11, 13}));
    EXPECT_EQ(mRenderer.mAdded, (std::vector<std::pair<int, unsigned>>{{5, 1000u}}));
    mLava->StartLavaFlow(10.5f * 16, 12 * 16, 20.0f, false);
    EXPECT_EQ(mRenderer.mAdded.size(), 1u) << "registered once";

    // Too little lava to set anything alight itself.
    mLava->SetLavaProductionRate(1e-6f);
    mLava->DoAnimationTick(1000);
    EXPECT_GT(Lava(10, 12), 0.0f);
    EXPECT_EQ(mLava->ActiveRect(), (VQMRect<int>{8, 10, 12, 14}))
        << "the lava's bounds after it spread by one";
    for (int tick = 1; tick < 29; ++tick)
        mLava->DoAnimationTick(1000);
    // 225 cells of the square of radius 7 in 28 ticks and one draw, then a
    // restart costs a draw and six more follow.
    EXPECT_EQ(FireEvents().size(), 224u + 1u + 6u);
    std::set<std::string> cells(FireEvents().begin(), FireEvents().end());
    EXPECT_EQ(cells.size(), 225u);
    for (int z = 5; z <= 19; ++z)
        for (int x = 3; x <= 17; ++x)
            EXPECT_TRUE(cells.contains("ignite " + std::to_string(x) + " " + std::to_string(z)))
                << x << ", " << z;

    mLava->SetLavaProductionRate(0.0f);
    FireEvents().clear();
    mLava->DoAnimationTick(1000);
    EXPECT_TRUE(FireEvents().empty()) << "no burning while nothing is produced";
}

TEST_F(VolcanoLava, OneScorchDecalPerBlockFiledWhereItLies)
{
    for (const auto& [x, z] : std::vector<std::pair<int, int>>{{8, 8}, {11, 11}, {12, 8}, {63, 2}, {64, 3}})
        mLava->AddDecal(x, z);
    EXPECT_EQ(mLava->Decals().size(), 3u) << "blocks (2, 2), (3, 2) and (15, 0)";
    ASSERT_EQ(mOccupants.mFiled.size(), 3u);
    EXPECT_EQ(mOccupants.mFiled[0].position, (std::array<float, 3>{128.0f, kGround, 128.0f}));
    EXPECT_EQ(mOccupants.mFiled[2].position, (std::array<float, 3>{1008.0f, kGround, 32.0f}));
}

TEST_F(VolcanoLava, AgedDecalsFadeOutHoldingThemselvesUntilTheyLeaveTheCity)
{
    mLava->AddDecal(8, 8);
    cIVQMOccupant* decal = mOccupants.mFiled.at(0).occupant;
    // The messages about the decal hold it too.
    mMessages.mPosted.clear();
    mLava->TickDecals(20000000 - 1);
    EXPECT_EQ(mLava->Decals().size(), 1u);
    mLava->TickDecals(1);
    EXPECT_TRUE(mLava->Decals().empty());
    // The lava's reference is gone; the decal's own keeps it to the end of
    // its fade, when it takes itself out of the occupant manager.
    EXPECT_EQ(decal->AddRef(), 2u);
    decal->Release();

    mLava->AddDecal(9, 9);
    EXPECT_EQ(mLava->Decals().size(), 1u) << "the block can be scorched again";
}

TEST_F(VolcanoLava, VaporRisesOnlyUnderUpToTwoMetresOfWater)
{
    struct
    {
        float lava;
        float water;
        bool good;
    } cases[] = {{3.0f, 3.0f, true},  {3.0f, 4.9f, true},  {3.0f, 5.0f, false},
                 {3.0f, 2.9f, false}, {1.5f, 2.0f, false}, {3.0f, 0.0f, false}};
    for (const auto& c : cases)
    {
        Pit(40, 40, 10.0f);
        mWater.SetDepth(Index(40, 40), c.water);
        mLava->SetLavaHeightByCityCell(40, 40, c.lava);
        EXPECT_EQ(mLava->IsVertexGoodForVapor(40, 40), c.good) << c.lava << " under " << c.water;
    }

    mWater.SetDepth(Index(40, 40), 4.0f);
    mLava->AddVaporCloud(40, 40);
    mLava->AddVaporCloud(43, 43);
    ASSERT_EQ(mEffects.mMade.size(), 1u) << "one cloud in the block";
    const cFakeVisualEffect& cloud = *mEffects.mMade[0];
    EXPECT_EQ(cloud.mName, "lava_meets_water");
    EXPECT_TRUE(cloud.mStarted);
    EXPECT_EQ(cloud.mFinishType, tLava::kMsgVaporFinished);
    EXPECT_EQ(cloud.mSourceTransform.translation.y, kGround - 10.0f + 4.0f) << "on the water";

    mLava->VaporCloudEnded(int(cloud.mFinishData));
    EXPECT_TRUE(mLava->VaporClouds().empty());
    mEffects.mKnowAll = false;
    mLava->AddVaporCloud(40, 40);
    EXPECT_TRUE(mLava->VaporClouds().empty()) << "an effect that cannot be made is not recorded";
}

TEST_F(VolcanoLava, TheDrawnCellsAreWhatTheViewAndTheCameraSee)
{
    const float bounds[4] = {100.0f, 200.0f, 300.5f, 2000.0f};
    EXPECT_EQ(mLava->ComputeVisibleRect(bounds), (VQMRect<int>{6, 12, 19, kLavaCells}))
        << "far ends rounded up, all within the city";
    const float broken[4] = {NAN, -1e30f, 1e30f, NAN};
    EXPECT_EQ(mLava->ComputeVisibleRect(broken), (VQMRect<int>{0, 0, kLavaCells, 0}));
    const float square[4] = {160.0f, 328.0f, 480.0f, 640.0f};
    EXPECT_EQ(mLava->ComputeBoundRectBasedOnTerrainVisibility(square), (VQMRect<int>{-2, 9, 42, 52}))
        << "rounded and widened by 12 cells";

    mLava->SetLavaHeightByCityCell(5, 5, 1.0f);
    mDriver.mLog.clear();
    EXPECT_TRUE(mLava->Update(&mContext));
    EXPECT_TRUE(mDriver.mLog.empty()) << "nothing is seen without the view's utilities";
}

TEST_F(VolcanoLava, MessagesTickTheLavaForgetEndedCloudsAndCloseIt)
{
    cIHBMessageTarget2* target = nullptr;
    ASSERT_TRUE(mLava->QueryInterface(cIHBMessageTarget2::kIID, reinterpret_cast<void**>(&target)));
    target->Release();
    const auto send = [&](uint32 type, uint64 data1, uint64 data2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        EXPECT_TRUE(target->DoMessage(message));
    };

    mLava->SetLavaHeightByCityCell(0, 10, 5.0f);
    send(tLava::kMsgAnimationTick, 0, 1000);
    EXPECT_FLOAT_EQ(Lava(0, 10), 5.0f - 5.0f * 1e-7f * 1000) << "the elapsed microseconds are in data 2";

    Pit(40, 40, 10.0f);
    mWater.SetDepth(Index(40, 40), 4.0f);
    mLava->SetLavaHeightByCityCell(40, 40, 3.0f);
    mLava->AddVaporCloud(40, 40);
    send(tLava::kMsgVaporFinished, mEffects.mMade.at(0)->mFinishData, 0);
    EXPECT_TRUE(mLava->VaporClouds().empty());

    send(tLava::kMsgCityClosing, 0, 0);
    EXPECT_FALSE(mLava->IsInitialized());
    send(tLava::kMsgAnimationTick, 0, 1000);
}

TEST_F(VolcanoLava, HeightsBeyondTheGridReadZero)
{
    mLava->SetLavaHeightByCityCell(kLavaCells, 0, 2.0f);
    for (const auto& [x, z] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {65, 0}, {0, 65}, {-65, 1}})
        EXPECT_EQ(Lava(x, z), 0.0f) << x << ", " << z;
    EXPECT_EQ(Lava(kLavaCells, 0), 2.0f);
    cJXAutoRefCount<tLava> idle(new tLava);
    EXPECT_EQ(idle->GetLavaHeightByCityCell(0, 0), 0.0f) << "before Init";
}

TEST_F(VolcanoLava, ShutdownLetsGoOfEverythingAndASecondInitStartsAfresh)
{
    mLava->StartLavaFlow(160, 160, 16, false);
    mLava->AddDecal(8, 8);
    mWater.SetDepth(Index(40, 40), 4.0f);
    Pit(40, 40, 10.0f);
    mLava->SetLavaHeightByCityCell(40, 40, 3.0f);
    mLava->AddVaporCloud(40, 40);
    EXPECT_EQ(mDisasters.mFire.mRefCount, 1u);

    mLava->Shutdown();
    EXPECT_EQ(mRenderer.mRemoved, 1);
    EXPECT_EQ(mDisasters.mFire.mRefCount, 0u);
    EXPECT_EQ(mEffects.mRefCount, 1u);
    EXPECT_FALSE(mEffects.mMade.at(0)->mStarted);
    EXPECT_TRUE(mLava->Decals().empty());
    EXPECT_EQ(Lava(40, 40), 0.0f);

    ASSERT_TRUE(mLava->Init());
    EXPECT_EQ(mLava->ActiveRect(), tLava::kNoVertices);
    EXPECT_EQ(Lava(40, 40), 0.0f);
}
} // namespace

namespace
{
TEST(LavaTuning, MalformedPropertiesKeepTheBuiltInValues)
{
    constexpr uint32 kGradientFactor = 0x69987E60;
    constexpr uint32 kFlowRate = 0x69987E61;
    constexpr uint32 kFrameDuration = 0x69987E6B;
    struct
    {
        const char* name;
        std::function<void(cKZPropertyHolder&)> set;
        float flowRate;
        float gradientFactor;
        uint32 frameDuration;
    } cases[] = {
        {"missing", [](cKZPropertyHolder&) {}, 8e-07f, 6.4f, 80000},
        {"per second", [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kFlowRate, 0.8f); },
         8e-07f, 6.4f, 80000},
        {"empty list",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kFlowRate, std::vector<float>{}); },
         8e-07f, 6.4f, 80000},
        {"text",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kFlowRate, cJXString("fast")); },
         8e-07f, 6.4f, 80000},
        {"not a number",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kGradientFactor, std::nanf("")); },
         8e-07f, 6.4f, 80000},
        {"infinite",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kGradientFactor, INFINITY); },
         8e-07f, 6.4f, 80000},
        {"zero frame time",
         [](cKZPropertyHolder& h) { cKZPropertyHelp::SetPropertyValue(&h, kFrameDuration, uint32(0)); },
         8e-07f, 6.4f, 0},
    };
    for (const auto& c : cases)
    {
        cKZPropertyHolder holder;
        c.set(holder);
        cTRNLavaTuning tuning;
        tuning.ReadTuningParameters(&holder);
        EXPECT_FLOAT_EQ(tuning.kMaxFlowRate, c.flowRate) << c.name;
        EXPECT_FLOAT_EQ(tuning.kLavaColorGradientMapFactor, c.gradientFactor) << c.name;
        EXPECT_EQ(tuning.kAnimationFrameDuration, c.frameDuration) << c.name;
    }
}

TEST(LavaTuning, AlphaGrowsBetweenItsDepthsAndNeverDividesByAnEmptyRange)
{
    cTRNLavaTuning& tuning = cTRNVolcanoLava::Tuning();
    const cTRNLavaTuning saved = tuning;
    struct
    {
        float minDepth;
        float maxDepth;
        float depth;
        uint8 alpha;
    } cases[] = {
        {0.6f, 2.0f, 0.0f, 0},   {0.6f, 2.0f, 0.3f, 20},  {0.6f, 2.0f, 0.6f, 20}, {0.6f, 2.0f, 1.3f, 137},
        {0.6f, 2.0f, 2.0f, 255}, {1.0f, 1.0f, 0.99f, 20}, {1.0f, 1.0f, 1.0f, 20}, {1.0f, 1.0f, 1.01f, 255},
        {2.0f, 0.6f, 1.3f, 20},  {0.6f, 2.0f, NAN, 0},
    };
    for (const auto& c : cases)
    {
        tuning.kMinAlphaDepth = c.minDepth;
        tuning.kMaxAlphaDepth = c.maxDepth;
        EXPECT_EQ(cTRNVolcanoLava::AlphaForDepth(c.depth), c.alpha)
            << c.minDepth << " to " << c.maxDepth << " at " << c.depth;
    }
    for (const auto& [depth, row] : std::vector<std::pair<float, int>>{
             {0.0f, 0}, {1.0f, 6}, {2.4f, 15}, {-3.0f, 0}, {NAN, 0}, {INFINITY, 15}})
        EXPECT_EQ(cTRNVolcanoLava::GradientRowForDepth(depth, 15), row) << depth;
    tuning = saved;
}
} // namespace
