/*
 * Clicks and drags with the flora tool and checks what gets planted, charged, shown and played.
 * The tool asks the budget for the price, the flora fake for a plant and the view for the place,
 * and the fakes record the results. The fixture installs them all before it makes the tool,
 * because the price is shown as soon as the tool is ready.
 */
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlFlora.h"
#include "VQM000App/tests/CityView/ViewToolsView.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMSim/tests/Budget/FundsBudget.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
constexpr uint32 kFloraToolType = 0x1234;
constexpr int64 kFloraToolCost = 5;
using tFloraTool = cVQMViewInputControlFlora;

// Plants wherever it is not told to refuse, and knows one type and its cost.
class cPlantingFlora : public cUncounted<cNullVQMFloraSimulator>
{
public:
    cPlantingFlora()
    {
        mpData = new cVQMStaticFloraData;
        mpData->mCost = kFloraToolCost;
    }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cVQMStaticFloraData* GetStaticFloraData(uint32 type) const override
    {
        // The cast turns the counted pointer into a plain one, so that both branches of the
        // conditional have a common type.
        return type == kFloraToolType ? static_cast<cVQMStaticFloraData*>(mpData) : nullptr;
    }
    cIVQMOccupant* AddNewFloraOccupant(uint32 type, float* position, bool) override
    {
        if (mbRefusing || type != kFloraToolType)
            return nullptr;
        // Copies the three coordinates, so the record doesn't depend on the caller's array.
        mPlanted.push_back({position[0], position[1], position[2]});
        // The marker follows the number of plants, wrapped to stay within 0 to 15: the first plant
        // gives 1, the sixteenth gives 0.
        return StandIn<cIVQMOccupant>(int(mPlanted.size() % 16));
    }
    bool LocationIsOKForNewFlora(uint32, float, float, cIVQMOccupant*) override { return !mbRefusing; }

    cJXAutoRefCount<cVQMStaticFloraData> mpData;
    bool mbRefusing = false;
    std::vector<std::array<float, 3>> mPlanted;
};

class cFloraToolAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    void AddTransientEffect(float x, float z, TransientAuraEffect kind) override
    {
        // The kind is stored as a float to fit into one array with the coordinates.
        mEffects.push_back({x, z, float(kind)});
    }
    std::vector<std::array<float, 3>> mEffects;
};

// Water wherever x of the vertex is 0.
class cFloraToolTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool IsWaterVertex(uint32 x, uint32) const override { return x == 0; }
};
} // namespace

class FloraTool : public ::testing::Test
{
protected:
    FloraTool()
    {
        WL::spView3D = &mView;
        WL::spFloraSim = &mFlora;
        WL::spBudgetSim = &mBudget;
        WL::spAuraSim = &mAura;
        WL::spTerrain = &mTerrain;
        WL::spSS = mSound;
        mTool = new tFloraTool(kFloraToolType);
        mTool->Init();
    }
    ~FloraTool() override
    {
        // The tool is shut down and released while the fakes are still installed.
        mTool->Shutdown();
        mTool = nullptr;
        WL::spSS = nullptr;
        WL::spTerrain = nullptr;
        WL::spAuraSim = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spFloraSim = nullptr;
        WL::spView3D = nullptr;
    }
    std::vector<uint32> ResultSounds() const
    {
        std::vector<uint32> played;
        // Keeps the events of type 1 and leaves out those that start and place the planting sound.
        for (const auto& event : mSound->mPosted)
            if (event.type == 1)
                played.push_back(event.data1);
        return played;
    }
    // The press counts as a planting too, so Drag(9) touches ten cells, from x = 1 to x = 10, and
    // leaves the button down.
    void Drag(int cells)
    {
        mTool->OnMouseDownL(1, 1, 0);
        for (int x = 2; x < 2 + cells; ++x)
            mTool->OnMouseMove(x, 1, 0);
    }

    cViewToolsView mView;
    cPlantingFlora mFlora;
    cFundsBudget mBudget;
    cFloraToolAura mAura;
    cFloraToolTerrain mTerrain;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
    cJXAutoRefCount<tFloraTool> mTool;
};

TEST_F(FloraTool, AClickWithFundsEqualToTheCostPlantsPaysAndAnnouncesThePlant)
{
    EXPECT_EQ(mView.mCostShown, std::vector<std::string>{"5"}) << "the price of one plant at the start";
    mBudget.mFunds = kFloraToolCost;
    // A height with a fraction shows where it is kept and where it is cut: the plant stands at
    // 3.75, the sound event carries 3.
    mView.mHeight = 3.75f;
    mTool->OnMouseDownL(2, 3, 0);

    ASSERT_EQ(mFlora.mPlanted.size(), 1u);
    EXPECT_EQ(mFlora.mPlanted[0], (std::array<float, 3>{40.0f, 3.75f, 56.0f}));
    EXPECT_EQ(mBudget.mFunds, 0);
    // The charged total comes first, then the price of one plant.
    EXPECT_EQ(mView.mCostShown.back(), "5 of 5");
    EXPECT_EQ(mAura.mEffects, (std::vector<std::array<float, 3>>{{40.0f, 56.0f, 1.0f}}));
    ASSERT_EQ(mSound->mPosted.size(), 2u);
    const auto& start = mSound->mPosted[0];
    const auto& place = mSound->mPosted[1];
    EXPECT_EQ(start.type, 0xEA451903u);
    EXPECT_EQ(start.data1, tFloraTool::kPlantingSound);
    // This number ties the two events together: the placing event has to repeat it as its first
    // value.
    EXPECT_NE(start.data2, 0u);
    EXPECT_EQ((std::array<uint32, 4>{place.type, place.data1, place.data2, place.data3}),
              (std::array<uint32, 4>{0xCA45190Fu, start.data2, 40u, 3u}));
    EXPECT_EQ(place.data4, 56u);
}

TEST_F(FloraTool, AClickBelowTheCostPlantsNothingAndStaysSilent)
{
    // One below the price. The press is still consumed, but the budget isn't even asked for a
    // withdrawal.
    mBudget.mFunds = kFloraToolCost - 1;
    EXPECT_TRUE(mTool->OnMouseDownL(2, 3, 0));
    EXPECT_TRUE(mFlora.mPlanted.empty());
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_TRUE(mSound->mPosted.empty());
}

TEST_F(FloraTool, ATenCellDragChargesEveryPlantingAndShowsTheRunningTotal)
{
    Drag(9);
    EXPECT_EQ(mFlora.mPlanted.size(), 10u);
    EXPECT_EQ(mBudget.mFunds, 10000 - 10 * kFloraToolCost);
    EXPECT_EQ(mTool->GetDragTotal(), 10 * kFloraToolCost);
    const std::vector<std::string> lastShown(mView.mCostShown.end() - 3, mView.mCostShown.end());
    // The total grows by 5 per plant, so plants eight, nine and ten show 40, 45 and 50.
    EXPECT_EQ(lastShown, (std::vector<std::string>{"40 of 5", "45 of 5", "50 of 5"}));

    mTool->OnMouseUpL(10, 1, 0);
    EXPECT_EQ(mView.mCostShown.back(), "cleared");
    EXPECT_EQ(mTool->GetDragTotal(), 0);
}

// What the budget refuses is neither planted nor counted, even when the
// balance looked sufficient.
TEST_F(FloraTool, AWithdrawalTheBudgetRefusesPlantsNothingAndLeavesTheTotalAlone)
{
    // The balance is left as it was, so the refusal comes from the withdrawal itself.
    mBudget.mbRefusing = true;
    Drag(3);
    EXPECT_TRUE(mFlora.mPlanted.empty());
    EXPECT_EQ(mTool->GetDragTotal(), 0);
    EXPECT_TRUE(mAura.mEffects.empty());
    mTool->OnMouseUpL(4, 1, 0);
    EXPECT_EQ(mView.mCostShown.back(), "5 of 5") << "nothing was charged, so the price shows again";
}

TEST_F(FloraTool, ADragThatRunsOutOfMoneyComplainsAtEveryEventUntilReleased)
{
    // Enough for two plants. Drag(4) makes five events, so the first two plant and the other three
    // are refused with a sound each.
    mBudget.mFunds = 2 * kFloraToolCost;
    Drag(4);
    EXPECT_EQ(mFlora.mPlanted.size(), 2u);
    EXPECT_TRUE(mTool->IsOutOfMoney());
    const uint32 refused = uint32(tFloraTool::kRefusedSound);
    EXPECT_EQ(ResultSounds(), (std::vector<uint32>{refused, refused, refused}));

    mTool->OnMouseUpL(5, 1, 0);
    EXPECT_FALSE(mTool->IsOutOfMoney());
    // With the button up a move no longer tries to plant, so the count of sounds stays at three.
    mTool->OnMouseMove(6, 1, 0);
    EXPECT_EQ(ResultSounds().size(), 3u);
}

TEST_F(FloraTool, ARefusedPlantingCostsNothingAndSoundsOnlyOnWater)
{
    mFlora.mbRefusing = true;
    mTool->OnMouseDownL(3, 1, 0);
    mTool->OnMouseUpL(3, 1, 0);
    EXPECT_TRUE(ResultSounds().empty()) << "dry land";
    // Column 0 is water in the terrain fake and column 3 is not, which is the only difference
    // between the two presses.
    mTool->OnMouseDownL(0, 1, 0);
    EXPECT_EQ(ResultSounds(), std::vector<uint32>{uint32(tFloraTool::kRefusedSound)});
    EXPECT_EQ(mBudget.mFunds, 10000);
    EXPECT_EQ(mTool->GetDragTotal(), 0);
}

TEST_F(FloraTool, HoveringAsksTheSimulatorWhetherThePlaceFits)
{
    mTool->OnMouseMove(2, 2, 0);
    EXPECT_TRUE(mTool->IsLocationOK());
    // A point that picks no ground is no place for a plant, even though the simulator would agree.
    mView.mMisses.insert({3, 3});
    mTool->OnMouseMove(3, 3, 0);
    EXPECT_FALSE(mTool->IsLocationOK());
    // Back at the spot that was fine at first, so the changed answer comes from the simulator.
    mFlora.mbRefusing = true;
    mTool->OnMouseMove(2, 2, 0);
    EXPECT_FALSE(mTool->IsLocationOK());
}
