/*
 * Drives the survey that gives each block of 8 by 8 cells its pollution effects, and checks what
 * reaches the effects manager. The recording manager keeps its effects after their release, so a
 * test can tell effects reused from effects made anew. Tuning curves turn pollution into alpha,
 * while grid values or setters supply the pollution. A test sets these first and then starts a
 * survey, by a direct call, a message or the monthly simulation.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"

#include <deque>

namespace
{
using Simulator = cVQMPollutionSimulator;

// An effect keeping what it was told; a release ends it.
class cRecordedEffect : public cUncounted<cIVQMVisualEffect>
{
public:
    explicit cRecordedEffect(uint32 instance) : mInstance(instance) {}
    // Only marks the effect: the object stays in the manager's deque, so its stops and position
    // can still be read after the simulator has let go of it.
    uint32 Release() override
    {
        mbReleased = true;
        return 0;
    }
    void Start(tTransitionType) override { mbStarted = true; }
    void Stop(tTransitionType) override
    {
        mbStarted = false;
        ++mStops;
    }
    bool IsStarted() const override { return mbStarted; }
    void SetEffectTransform(const cQ3DTransform&) override {}
    void SetSourceTransform(const cQ3DTransform& transform) override { mPosition = transform.translation; }
    void GetSourceTransform(cQ3DTransform& transform) const override { transform.translation = mPosition; }
    bool SetModelFromOccupant(cIVQMOccupant*) override { return false; }
    bool SetVectorParams(tParamType, const cQ3DVector3*, int) override { return false; }
    bool SetVoidParams(tParamType, void* const*, int) override { return false; }
    bool CheckEffectFlag(uint32) const override { return false; }
    // Takes single numbers and refuses longer arrays. The tests read type 2 for the alpha of air
    // and type 3 for that of water.
    bool SetFloatParams(tParamType type, const float* values, int count) override
    {
        if (count == 1)
            mFloats[type] = *values;
        return count == 1;
    }
    bool IsStopping() const override { return false; }
    void GetEffectTransform(cQ3DTransform&) const override {}
    bool AddComponentEffect(cIVQMComponentEffect*, cQ3DTransform*) override { return true; }
    void SetFinishNotifyMessage(uint32, uint32) override {}

    uint32 mInstance;
    bool mbStarted = false;
    bool mbReleased = false;
    int mStops = 0;
    cQ3DVector3 mPosition;
    std::map<uint32, float> mFloats;
};

// Makes effects of the pollution group, unless told to refuse.
class cRecordingEffects : public cUncounted<cIVQMEffectsManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HasVisualEffect(const char*) const override { return false; }
    bool CreateVisualEffect(const char*, cIVQMVisualEffect**) override { return false; }
    bool CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out) override
    {
        if (mbRefuse || group != Simulator::kEffectGroup)
            return false;
        *out = &mEffects.emplace_back(instance);
        return true;
    }
    void GetStatsString(cJXString&) override {}
    cIVQMEffectMaps* GetEffectMaps() override { return nullptr; }
    float GetTallestBuildingAltitude() const override { return 0.0f; }
    void FinalRelease() override {}
    // The effects of the kind (1 water to 4 garbage) still held.
    std::vector<cRecordedEffect*> Live(uint32 instance)
    {
        // Keeps the order of creation, so two results compare equal when the same objects are
        // still held, not merely as many of the same kind.
        std::vector<cRecordedEffect*> live;
        for (cRecordedEffect& effect : mEffects)
            if (effect.mInstance == instance && !effect.mbReleased)
                live.push_back(&effect);
        return live;
    }
    // A deque, because adding at its end leaves the earlier elements where they are; the pointers
    // handed out by CreateVisualEffect and Live would dangle if a vector grew.
    std::deque<cRecordedEffect> mEffects;
    bool mbRefuse = false;
};

class PollutionEffectsTest : public PollutionTest
{
protected:
    void SetUp() override
    {
        PollutionTest::SetUp();
        WL::spEffectsManager = &mEffects;
    }
    void TearDown() override
    {
        // The simulator is released first, while the manager it took its effects from is still
        // installed.
        PollutionTest::TearDown();
        WL::spEffectsManager = nullptr;
    }
    // The points are a flat list of x and y pairs: {0, 7, 1, 107} runs from 7 at 0 to 107 at 1.
    // They take effect once the tuning is read again.
    void SetCurve(Simulator::Curve curve, const std::vector<float>& points)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, Simulator::kCurveProperties[curve], points);
        mSimulator->ReadSimulatorTunableValues();
    }
    void SetConstantAlpha(Simulator::Curve curve, float alpha)
    {
        // Equal heights at 0 and 1 give the same alpha at any average between, so effects appear
        // even over clean ground.
        SetCurve(curve, {0.0f, alpha, 1.0f, alpha});
    }
    // Fills the grid's tracts over the block of cells.
    void FillBlock(Simulator::GridIndex grid, int blockX, int blockZ, int16 value)
    {
        // Writes straight to the grid, past the simulator's setters. The loops count cells: with a
        // shift of 1, block 1 covers cells 8 to 15 and so tracts 4 to 7.
        cTestPollutionGrid* cells = mSimulator->TestGrid(grid);
        const int shift = cells->GetTractShift();
        for (int x = blockX * 8; x < blockX * 8 + 8; ++x)
            for (int z = blockZ * 8; z < blockZ * 8 + 8; ++z)
                cells->SetTractValue(x >> shift, z >> shift, value);
    }

    cRecordingEffects mEffects;
};

class SmallCityEffectsTest : public PollutionEffectsTest
{
protected:
    // Set in the constructor because SetUp sizes the city and the grids from mCells.
    SmallCityEffectsTest() { mCells = 7; }
};
} // namespace

TEST_F(PollutionEffectsTest, ABlockShowsItsEffectOnlyWhenAlphaIsAboveFiveHundredths)
{
    struct Case
    {
        float alpha;
        size_t shown; // of the city's four blocks
    };
    // The cases run in turn on one simulator: 0.05 itself is not enough, 0.0501 makes four
    // effects, 0.5 keeps them with a new alpha, and the last 0.05 takes them away.
    const Case cases[] = {{0.0f, 0}, {0.05f, 0}, {0.0501f, 4}, {0.5f, 4}, {0.05f, 0}};
    for (const Case& test : cases)
    {
        SetConstantAlpha(Simulator::kAirEffectAlphaCurve, test.alpha);
        mSimulator->UpdatePollutionVisualEffect();
        const std::vector<cRecordedEffect*> air = mEffects.Live(2);
        ASSERT_EQ(air.size(), test.shown) << test.alpha;
        for (cRecordedEffect* effect : air)
        {
            EXPECT_TRUE(effect->mbStarted);
            EXPECT_FLOAT_EQ(effect->mFloats[2], test.alpha);
        }
    }
    // One effect per block, reused while its alpha stays above the threshold.
    EXPECT_EQ(mEffects.mEffects.size(), 4u);
}

TEST_F(PollutionEffectsTest, EffectsStandAtTheirBlocksCentreAndWaterScattersAboutItsCorner)
{
    for (Simulator::Curve curve : {Simulator::kWaterEffectAlphaCurve, Simulator::kAirEffectAlphaCurve,
                                   Simulator::kRadiationEffectAlphaCurve})
        SetConstantAlpha(curve, 0.5f);
    mSimulator->mEffectRandom.seed(7);
    mSimulator->UpdatePollutionVisualEffect();
    std::set<std::pair<float, float>> centres, corners;
    for (uint32 kind : {2u, 3u})
        for (cRecordedEffect* effect : mEffects.Live(kind))
        {
            centres.insert({effect->mPosition.x, effect->mPosition.z});
            EXPECT_FLOAT_EQ(effect->mPosition.y, kind == 3 ? 3.0f : 0.0f);
        }
    // A block is 128 m wide, so the centres lie at 64 and 192 on both axes. Air and radiation
    // share them and differ only in height.
    EXPECT_EQ(centres, (std::set<std::pair<float, float>>{{64, 64}, {64, 192}, {192, 64}, {192, 192}}));
    for (cRecordedEffect* effect : mEffects.Live(1))
    {
        // 8 cells of 16 m make a block of 128 m, scattered by a quarter of it.
        const float cornerX = effect->mPosition.x < 96.0f ? 0.0f : 128.0f;
        // Scatter about corner 0 ends at 32 and about corner 128 begins at 128 - 32 = 96, so 96
        // separates the two. A position between 32 and 96 fails the checks below.
        const float cornerZ = effect->mPosition.z < 96.0f ? 0.0f : 128.0f;
        EXPECT_LE(std::abs(effect->mPosition.x - cornerX), 32.0f);
        EXPECT_LE(std::abs(effect->mPosition.z - cornerZ), 32.0f);
        EXPECT_EQ(effect->mPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(effect->mFloats[3], 0.5f);
        corners.insert({cornerX, cornerZ});
    }
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(PollutionEffectsTest, LeavingViewLevelOneTakesAwayAllButTheWaterEffects)
{
    for (size_t curve = Simulator::kWaterEffectAlphaCurve; curve <= Simulator::kGarbageEffectAlphaCurve;
         ++curve)
        SetConstantAlpha(Simulator::Curve(curve), 0.5f);
    Deliver(Simulator::kMessageCityInitialized);
    for (uint32 kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(mEffects.Live(kind).size(), 4u) << kind;
    const std::vector<cRecordedEffect*> water = mEffects.Live(1);

    uint32 level = 2;
    Deliver(Simulator::kMessageViewLevelChanged, &level);
    // Equal pointers mean the water effects were left standing, not released and made again.
    EXPECT_EQ(mEffects.Live(1), water);
    for (uint32 kind = 2; kind <= 4; ++kind)
        EXPECT_TRUE(mEffects.Live(kind).empty()) << kind;
    for (const cRecordedEffect& effect : mEffects.mEffects)
        EXPECT_EQ(effect.mStops, effect.mInstance == 1 ? 0 : 1);

    level = 1;
    Deliver(Simulator::kMessageViewLevelChanged, &level);
    for (uint32 kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(mEffects.Live(kind).size(), 4u) << kind;
    // Four kinds over four blocks make 16; the return to level one makes three kinds anew, 12
    // more, since released effects are not used again.
    EXPECT_EQ(mEffects.mEffects.size(), 16u + 12u);

    // Shutting down stops and releases every effect.
    mSimulator->Shutdown();
    for (uint32 kind = 1; kind <= 4; ++kind)
        EXPECT_TRUE(mEffects.Live(kind).empty()) << kind;
}

TEST_F(PollutionEffectsTest, AnEffectThatCannotBeMadeIsTriedAgainAtTheNextSurvey)
{
    SetConstantAlpha(Simulator::kGarbageEffectAlphaCurve, 0.5f);
    mEffects.mbRefuse = true;
    mSimulator->UpdatePollutionVisualEffect();
    EXPECT_TRUE(mEffects.mEffects.empty());
    mEffects.mbRefuse = false;
    // The curve has not changed since the refusal, so a survey that passed over blocks with an
    // unchanged alpha would leave them bare.
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mEffects.Live(4).size(), 4u);
}

TEST_F(PollutionEffectsTest, RadiationAddedToTheCityShowsAtOnce)
{
    // Zero pollution gives alpha 0, and the climb to 1 by 0.0001 lets a slight average show.
    SetCurve(Simulator::kRadiationEffectAlphaCurve, {0.0f, 0.0f, 0.0001f, 1.0f, 1.0f, 1.0f});
    mSimulator->UpdatePollutionVisualEffect();
    EXPECT_TRUE(mEffects.Live(3).empty());
    const float position[3] = {200.0f, 0.0f, 40.0f};
    // No survey is called after this, so the call itself has to bring the effects up to date.
    mSimulator->AddRadiationToCity(position, 5000.0f, 1.0f);
    const std::vector<cRecordedEffect*> shown = mEffects.Live(3);
    ASSERT_EQ(shown.size(), 1u);
    // x 200 and z 40 lie in cell (12, 2), hence in block (1, 0), whose centre is (192, 64).
    EXPECT_EQ(std::pair(shown[0]->mPosition.x, shown[0]->mPosition.z), std::pair(192.0f, 64.0f));
}

TEST_F(PollutionEffectsTest, AWorstBlockIsReplacedOnlyByAStrictlyHigherAverage)
{
    FillBlock(Simulator::kAirGrid, 1, 0, 100);
    FillBlock(Simulator::kWaterGrid, 0, 1, 300);
    FillBlock(Simulator::kGarbageGrid, 1, 1, int16(0x8000 | 200)); // an active landfill
    mSimulator->UpdatePollutionVisualEffect();
    int x = 0, z = 0, value = 0;
    EXPECT_TRUE(mSimulator->GetWorstAirTract(x, z, value));
    // The answer names a cell, four in from the block's corner at cell (8, 0).
    EXPECT_EQ(std::tuple(x, z, value), std::tuple(12, 4, 100));
    mSimulator->GetWorstWaterTract(x, z, value);
    EXPECT_EQ(std::tuple(x, z, value), std::tuple(4, 12, 300));
    mSimulator->GetWorstGarbageTract(x, z, value);
    // The landfill flag in the top bit is left out of the average, which would otherwise not be
    // 200.
    EXPECT_EQ(std::tuple(x, z, value), std::tuple(12, 12, 200));

    // A clean city beats no block: the places stay, the averages are 0.
    FillBlock(Simulator::kAirGrid, 1, 0, 0);
    mSimulator->UpdatePollutionVisualEffect();
    mSimulator->GetWorstAirTract(x, z, value);
    EXPECT_EQ(std::tuple(x, z, value), std::tuple(12, 4, 0));
}

TEST_F(SmallCityEffectsTest, ACityOfFewerThanEightCellsASideHasNoBlocks)
{
    for (size_t curve = Simulator::kWaterEffectAlphaCurve; curve <= Simulator::kGarbageEffectAlphaCurve;
         ++curve)
        SetConstantAlpha(Simulator::Curve(curve), 0.5f);
    // Even heavy pollution and a constant alpha of 0.5 bring nothing, as 7 / 8 gives no whole
    // block.
    mSimulator->SetAirValue(0, 0, 30000);
    mSimulator->UpdatePollutionVisualEffect();
    EXPECT_TRUE(mEffects.mEffects.empty());
    int x = 0, z = 0, value = 1;
    mSimulator->GetWorstAirTract(x, z, value);
    EXPECT_EQ(value, 0);
}

TEST_F(PollutionEffectsTest, TheRequestedShareIsThePropCurveAtTheMeanGarbage)
{
    EXPECT_EQ(mSimulator->GetRequesterSatisfactionId(), 0xE9A4300Bu);
    EXPECT_FALSE(mSimulator->UsesCustomPropSelector());
    SetCurve(Simulator::kPropRequestCurve, {0.0f, 7.0f, 1.0f, 107.0f});
    const VQMRect<int> block{0, 0, 7, 7};
    EXPECT_EQ(mSimulator->GetRequestedShare(block), 7);
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 4; ++z)
            mSimulator->SetGarbageValue(uint32(x), uint32(z), 32767);
    // Half of the 64 cells hold 32767, which counts as 1, so the mean is 0.5 and the curve gives 7
    // + 0.5 * 100 = 57.
    EXPECT_EQ(mSimulator->GetRequestedShare(block), 57);
    EXPECT_EQ(mSimulator->GetRequestedShare({0, 0, 7, 3}), 107);
    EXPECT_EQ(mSimulator->GetRequestedShare({2, 2, 2, 2}), 107);
}
