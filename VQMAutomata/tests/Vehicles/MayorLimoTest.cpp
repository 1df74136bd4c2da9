#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
class cLimoBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    // Withdrawing succeeds whatever the balance, so the refusal to overspend has to come from the
    // limousine's own comparison with GetTotalFunds.
    bool WithdrawFunds(int64 amount) override
    {
        mWithdrawn.push_back(amount);
        mFunds -= amount;
        return true;
    }

    int64 mFunds = 0;
    std::vector<int64> mWithdrawn;
};

struct tAuraPulse
{
    float x, z, radius, strength;
};

class cLimoAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    using cNullVQMAuraSimulator::AddTransientEffect;
    // An override hides the base's other overloads of the same name, so the using declaration
    // above keeps them callable.
    void AddTransientEffect(float x, float z, float radius, float strength) override
    {
        mPulses.push_back({x, z, radius, strength});
    }

    std::vector<tAuraPulse> mPulses;
};

class cLimoCostView : public cUncounted<cNullView3DWin>
{
public:
    void SetCostIndicator(uint32 cost) override { mShown.push_back(cost); }
    void ClearCostIndicator(bool fade) override { mbClearedWithFade = fade; }

    std::vector<uint32> mShown;
    bool mbClearedWithFade = false;
};

class cTestLimo : public cVQMMayorLimo
{
public:
    cTestLimo() : cVQMMayorLimo(nullptr, cHBPersistResourceKey{}) {}
    void Place(const cQ3DVector3& point) { mPosition = point; }

protected:
    // Protected, so a limousine can't live on the stack or be deleted directly; it goes when its
    // last reference does.
    ~cTestLimo() override = default;
};

constexpr cQ3DVector3 kLimoAt{30.0f, 2.0f, 50.0f};
constexpr uint32 kPulseKey = cVQMMayorLimo::kPulseCommand;
} // namespace

// The mayor's car driven by the player, with the city's funds, aura and
// cost indicator watched.
class MayorLimoTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first and the globals are replaced after it, so the recorders are
        // the ones the limousine meets.
        VehicleFixture::SetUp();
        WL::spBudgetSim = &mBudget;
        WL::spAuraSim = &mAura;
        WL::spView3D = &mView;
        mLimo = new cTestLimo;
        mLimo->Place(kLimoAt);
        mDrive.type = cVQMTrafficAutomaton::kStatePlayerDrive;
        mDrive.ResetCommands();
        mBudget.mFunds = 1000;
    }
    void TearDown() override
    {
        // The limousine is released while the recorders are still installed, and the globals are
        // cleared because the recorders are members that die with the fixture.
        mLimo = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spAuraSim = nullptr;
        WL::spView3D = nullptr;
        VehicleFixture::TearDown();
    }
    // The pulse command held for the time, then one drive tick.
    void HoldPulse(float heldMs)
    {
        // The translation doesn't add its 16 ms to the hold time: 1000 is still 1000 afterwards.
        // The tests can therefore set exact times.
        mDrive.holdTime[kPulseKey] = heldMs;
        EXPECT_TRUE(mLimo->TranslatePlayerDriveCommands(&mDrive, 16.0f));
    }
    // A limousine whose exemplar lists the pulse settings, initialised.
    cJXAutoRefCount<cTestLimo> LimoListing(const std::vector<float>& listed)
    {
        cJXAutoRefCount<cTestLimo> limo(new cTestLimo);
        // The list is set before Init so that it is in place when the limousine sets itself up.
        cKZPropertyHelp::SetPropertyValue(limo->AsPropertyHolder(), cVQMMayorLimo::kPropertyPulse, listed);
        EXPECT_TRUE(limo->Init());
        return limo;
    }

    cLimoBudget mBudget;
    cLimoAura mAura;
    cLimoCostView mView;
    cJXAutoRefCount<cTestLimo> mLimo;
    tAutomataStatePlayerDrive mDrive;
};

TEST_F(MayorLimoTest, PulsesOncePastEachSecondOfHolding)
{
    // Exactly 1000 ms is not enough, since the hold time must exceed a second. At 1000.5 the pulse
    // fires and the hold time starts again from zero.
    HoldPulse(1000.0f);
    EXPECT_TRUE(mAura.mPulses.empty());
    EXPECT_TRUE(mBudget.mWithdrawn.empty());
    EXPECT_FLOAT_EQ(mDrive.holdTime[kPulseKey], 1000.0f);

    HoldPulse(1000.5f);
    ASSERT_EQ(mAura.mPulses.size(), 1u);
    EXPECT_FLOAT_EQ(mAura.mPulses[0].x, kLimoAt.x);
    EXPECT_FLOAT_EQ(mAura.mPulses[0].z, kLimoAt.z);
    EXPECT_FLOAT_EQ(mAura.mPulses[0].radius, 48.0f);
    EXPECT_FLOAT_EQ(mAura.mPulses[0].strength, 10.0f);
    EXPECT_EQ(mBudget.mWithdrawn, std::vector<int64>{50});
    EXPECT_EQ(mView.mShown, std::vector<uint32>{50});
    EXPECT_TRUE(mView.mbClearedWithFade);
    EXPECT_FLOAT_EQ(mDrive.holdTime[kPulseKey], 0.0f);

    HoldPulse(tAutomataStatePlayerDrive::kDriveCommand_INACTIVE);
    EXPECT_EQ(mAura.mPulses.size(), 1u);
}

// Funds must exceed the cost to pay; the aura pulses either way.
TEST_F(MayorLimoTest, PaysOnlyFromFundsAboveTheCost)
{
    struct tFunds
    {
        int64 funds;
        std::vector<int64> withdrawn;
    };
    // With a cost of 50, funds of 51 pay, while funds of exactly 50 do not.
    const tFunds cases[] = {{51, {50}}, {50, {}}, {-200, {}}};
    for (const tFunds& funds : cases)
    {
        mBudget.mFunds = funds.funds;
        mBudget.mWithdrawn.clear();
        mView.mShown.clear();
        mAura.mPulses.clear();
        // Set beforehand so that both outcomes show: a paid pulse leaves it true, an unpaid one
        // turns it false.
        mDrive.keyEffectActive[kPulseKey] = true;
        HoldPulse(1500.0f);
        EXPECT_EQ(mBudget.mWithdrawn, funds.withdrawn) << funds.funds;
        EXPECT_EQ(mView.mShown.size(), funds.withdrawn.size()) << funds.funds;
        EXPECT_EQ(mDrive.keyEffectActive[kPulseKey], !funds.withdrawn.empty()) << funds.funds;
        EXPECT_EQ(mAura.mPulses.size(), 1u) << funds.funds;
    }
    WL::spBudgetSim = nullptr;
    HoldPulse(1500.0f);
    // One pulse is left from the last case, so the second shows that a pulse needs no budget
    // simulator.
    EXPECT_EQ(mAura.mPulses.size(), 2u);
}

// Costs that are negative or not numbers cost nothing, so the pulse never
// pays the city; a huge one is held inside the integer's range.
TEST_F(MayorLimoTest, ExemplarSettingsOverrideTheDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct tListed
    {
        std::vector<float> listed;
        int32 cost;
        float radius;
        float strength;
    };
    // Fractions are cut off, so 75.9 costs 75. A short list overrides from the front: {-30, 12}
    // sets cost and radius and leaves the strength at 10.
    const tListed cases[] = {
        {{}, 50, 48.0f, 10.0f},
        {{75.9f}, 75, 48.0f, 10.0f},
        {{20.0f, 30.0f, 2.0f}, 20, 30.0f, 2.0f},
        {{-30.0f, 12.0f}, 0, 12.0f, 10.0f},
        {{nan}, 0, 48.0f, 10.0f},
        {{inf}, 0, 48.0f, 10.0f},
        {{-inf}, 0, 48.0f, 10.0f},
    };
    for (const tListed& listed : cases)
    {
        cJXAutoRefCount<cTestLimo> limo = LimoListing(listed.listed);
        const float first = listed.listed.empty() ? 0.0f : listed.listed[0];
        EXPECT_EQ(limo->GetPulseCost(), listed.cost) << first;
        EXPECT_FLOAT_EQ(limo->GetPulseRadius(), listed.radius) << first;
        EXPECT_FLOAT_EQ(limo->GetPulseStrength(), listed.strength) << first;
    }
    cJXAutoRefCount<cTestLimo> huge = LimoListing({1.0e12f});
    // Converting a float beyond the integer's range is undefined in C++, so 1.0e12 must be limited
    // first. The loose bound accepts a limit slightly below the largest int32.
    EXPECT_GT(huge->GetPulseCost(), 2000000000);
}
