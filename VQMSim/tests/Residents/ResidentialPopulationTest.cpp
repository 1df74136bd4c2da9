/*
 * Checks how the simulator updates the residents of a tract and what it reports about them. Tests
 * fill the population, EQ and HQ grids by wealth, set the developers' maps to the new head counts,
 * and then run either one step, such as DoPopulationChange or PostPopulationChange, or a whole
 * cycle. DoPopulationChange adds to running totals that PostPopulationChange turns into the city's
 * population and history messages. Cell and city queries read the grids directly, with
 * mnPopulation deciding whether the city counts as empty. Fake effects record what an unhealthy
 * tract displays.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <cmath>
#include <deque>
#include <string>

namespace
{
// Tolerance for results that go through several float steps, such as decay, mixing and scaling.
constexpr float kNear = 1e-3f;
constexpr uint32 kPropLifeExpectancyCurve = 0x6941A67F;
constexpr uint32 kPropMediumNewcomerAge = 0x0929CC30;

// One wealth's residents at a tract, with their EQ and HQ.
struct tResidents
{
    // An index from 0 into the grids. The interface's wealth arguments start at 1 instead, so
    // index 0 here matches wealth 1 there.
    size_t wealth;
    int32 x, z;
    uint16 count;
    float eq, hq;
};
} // namespace

// An effect keeping where it was placed and whether it runs.
class cResidentsEffect : public cUncounted<cIVQMVisualEffect>
{
public:
    // The kind of transition is ignored, so a start or stop takes effect at once.
    void Start(tTransitionType) override { mbStarted = true; }
    void Stop(tTransitionType) override { mbStarted = false; }
    bool IsStarted() const override { return mbStarted; }
    void SetEffectTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    void SetSourceTransform(const cQ3DTransform&) override {}
    void GetSourceTransform(cQ3DTransform&) const override {}
    bool SetModelFromOccupant(cIVQMOccupant*) override { return false; }
    bool SetVectorParams(tParamType, const cQ3DVector3*, int) override { return false; }
    bool SetVoidParams(tParamType, void* const*, int) override { return false; }
    bool CheckEffectFlag(uint32) const override { return false; }
    bool SetFloatParams(tParamType, const float*, int) override { return false; }
    bool IsStopping() const override { return false; }
    void GetEffectTransform(cQ3DTransform&) const override {}
    bool AddComponentEffect(cIVQMComponentEffect*, cQ3DTransform*) override { return true; }
    void SetFinishNotifyMessage(uint32, uint32) override {}
    bool mbStarted = false;
    cQ3DTransform mTransform;
};

// Makes the effects it is asked for by name, keeping the names.
class cResidentsEffects : public cUncounted<cIVQMEffectsManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HasVisualEffect(const char*) const override { return true; }
    bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) override
    {
        mNames.emplace_back(name);
        *out = &mEffects.emplace_back();
        return true;
    }
    bool CreateVisualEffect(uint32, uint32, cIVQMVisualEffect**) override { return false; }
    void GetStatsString(cJXString&) override {}
    cIVQMEffectMaps* GetEffectMaps() override { return nullptr; }
    float GetTallestBuildingAltitude() const override { return 0.0f; }
    void FinalRelease() override {}
    std::vector<std::string> mNames;
    // A deque, because CreateVisualEffect hands out pointers to its elements and appending to a
    // deque leaves them valid. The effects belong to this object, and clearing the deque ends
    // their life.
    std::deque<cResidentsEffect> mEffects;
};

// Adds helpers that write one tract's residents and reach the developers' maps, from which the
// simulator takes new head counts.
class ResidentsPopulationTest : public ResidentsTest
{
protected:
    // Writes what the tract holds before a step. It does not touch mnPopulation or the developers'
    // map, so tests of city averages and of population changes have to set those themselves.
    void Put(const tResidents& r)
    {
        mSimulator->mpPopulationGrids[r.wealth]->SetTractValue(r.x, r.z, r.count);
        mSimulator->mpEQGrids[r.wealth]->SetTractValue(r.x, r.z, r.eq);
        mSimulator->mpHQGrids[r.wealth]->SetTractValue(r.x, r.z, r.hq);
    }
    cSavedTestGrid<int16>& DeveloperMap(size_t wealth)
    {
        return *mGrowth.mDevelopers[cResidential::kResidentialDeveloperTypes[wealth]]->mpMap;
    }
    cIVQMResidentialSimulator* AsInterface() { return mSimulator; }
};

TEST_F(ResidentsPopulationTest, ATractDecaysTakesNewcomersAgesAndTurnsOver)
{
    Start();
    struct Case
    {
        const char* name;
        uint16 before, after;
        float eq, hq;
        uint8 age;
        int month;
        uint16 air;
        float eqAfter, hqAfter;
        uint8 ageAfter, lifeExpectancy;
    };
    // Decay takes 1 from EQ and HQ first. In the first case 50 newcomers arrive at (49 + 4) / 2 =
    // 26.5, so EQ becomes (100 * 49 + 50 * 26.5) / 150 = 41.5. Newcomers aged 25 bring the mean
    // age from 30 to 28.33, stored as 28. When age exceeds life expectancy, age returns to 40 and
    // both quotients are multiplied by 0.7; in December 71 becomes 72 against 71, which is enough.
    const Case cases[] = {
        // Newcomers bring EQ 4 halfway to the tract's 49 after the decay.
        {"residents grow", 100, 150, 50.0f, 100.0f, 30, 6, 0, 41.5f, 12475.0f / 150.0f, 28, 83},
        // Life expectancy 4 at HQ 4: the newcomers turn over at once.
        {"a new tract", 0, 100, 0.0f, 0.0f, 0, 6, 0, 2.8f, 2.8f, 40, 4},
        {"everyone leaves", 100, 0, 50.0f, 50.0f, 30, 6, 0, 0.0f, 0.0f, 0, 0},
        {"December ages past life expectancy", 100, 100, 60.0f, 72.0f, 71, 12, 0, 59.0f * 0.7f, 71.0f * 0.7f,
         40, 71},
        {"November keeps the age", 100, 100, 60.0f, 72.0f, 71, 11, 0, 59.0f, 71.0f, 71, 71},
        {"air pollution 200", 100, 100, 50.0f, 100.0f, 30, 6, 200, 49.0f, 98.375f, 30, 98},
        // Means above 255 still reach the curve's end.
        {"air pollution 32000", 100, 100, 50.0f, 150.0f, 30, 6, 32000, 49.0f, 49.0f, 30, 49},
    };
    constexpr int32 x = 1, z = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Put({0, x, z, c.before, c.eq, c.hq});
        mSimulator->mpAverageAgeMap->SetTractValue(x, z, c.age);
        DeveloperMap(0).SetTractValue(x, z, int16(c.after));
        mCity.mClock.mMonth = c.month;
        mPollution.mValues[0] = c.air;
        // DoPopulationChange adds to these totals and does not reset them, so every case has to
        // start from zero to be checked by itself.
        mSimulator->mAgeBucketPopulation.fill(0);
        mSimulator->mAgeBucketEQSum.fill(0);
        mSimulator->mnLifeExpectancySum = 0;
        mSimulator->mnPopulationAccumulator = 0;

        mSimulator->DoPopulationChange(mSimulator->mPopulationTunables, x, z);

        EXPECT_EQ(mSimulator->mpPopulationGrids[0]->GetTractValue(x, z), c.after);
        EXPECT_NEAR(mSimulator->mpEQGrids[0]->GetTractValue(x, z), c.eqAfter, kNear);
        EXPECT_NEAR(mSimulator->mpHQGrids[0]->GetTractValue(x, z), c.hqAfter, kNear);
        EXPECT_EQ(mSimulator->mpAverageAgeMap->GetTractValue(x, z), c.ageAfter);
        EXPECT_EQ(mSimulator->mnPopulationAccumulator, c.after);
        // Life expectancy is weighted by residents, and it is the value from before a turnover:
        // the new tract counts 4 although its HQ ends at 2.8.
        EXPECT_EQ(mSimulator->mnLifeExpectancySum, uint64(c.after) * c.lifeExpectancy);
        // Bands are three years wide from age 20, and younger ages share band 0. Age 28 falls in
        // band 2, age 40 in band 6 and age 71 in band 17.
        const size_t band = c.ageAfter < 20 ? 0 : size_t(c.ageAfter - 20) / 3;
        EXPECT_EQ(mSimulator->mAgeBucketPopulation[band], c.after);
        // EQ is cut to a whole number before it is multiplied, so 41.5 for 150 residents adds 41 *
        // 150 = 6150.
        EXPECT_EQ(mSimulator->mAgeBucketEQSum[band], uint32(std::trunc(c.eqAfter)) * c.after);
    }
}

TEST_F(ResidentsPopulationTest, ThePassRecordsLifeExpectancyAndTheAgeGroupsFromTheBands)
{
    Start();
    // Drops whatever was sent during the start, so the comparison below sees just the messages of
    // this step.
    mServer.mSent.clear();
    // The average is the sum divided by the residents: 7810 / 110 = 71.
    mSimulator->mnPopulationAccumulator = 110;
    mSimulator->mnLifeExpectancySum = 7810;
    // Band 0 (middle age 21): 10 residents of EQ 30; band 2 (27): 100 of 40.
    mSimulator->mAgeBucketPopulation[0] = 10;
    mSimulator->mAgeBucketEQSum[0] = 300;
    mSimulator->mAgeBucketPopulation[2] = 100;
    mSimulator->mAgeBucketEQSum[2] = 4000;
    mSimulator->PostPopulationChange();

    EXPECT_EQ(mSimulator->GetPopulation(), 110u);
    // Each default group curve takes 21 % of band 0 and 27 % of band 2,
    // truncated: 2 + 27 residents with 60 + 1080 EQ.
    std::vector<std::pair<uint64, uint64>> history = {{cResidential::kHistoryAverageLifeExpectancy, 71}};
    for (uint32 group = 0; group < cResidential::kAgeGroupCount; ++group)
    {
        history.emplace_back(cResidential::kHistoryAgeGroupCounts + group, 29);
        // The 1140 EQ points of the 29 residents give 39.3, recorded as 39.
        history.emplace_back(cResidential::kHistoryAgeGroupEQ + group, 39);
    }
    // The comparison includes the order: life expectancy first, then count and EQ for one age
    // group after the other.
    EXPECT_EQ(mServer.Sent(cResidential::kMsgRecordHistory), history);
}

TEST_F(ResidentsPopulationTest, CellAndCityQuotientsWeighWealthsByResidentsBeyondSixteenBits)
{
    Start();
    // 80000 residents at one tract: a 16-bit total would wrap.
    Put({0, 2, 3, 40000, 10.0f, 100.0f});
    // Each count fits the grid's 16 bits, but their sum of 80000 would wrap to 14464. With equal
    // counts the averages are plain means: EQ 20 and HQ 75.
    Put({1, 2, 3, 40000, 30.0f, 50.0f});
    mSimulator->mnPopulation = 80000;
    cIVQMResidentialSimulator* residents = AsInterface();
    // Queries take cells, and a tract is 4 cells wide, so tract (2, 3) covers cells (8, 12) to
    // (11, 15). The two opposite corners must give the same answer.
    for (auto [x, z] : {std::pair{8u, 12u}, std::pair{11u, 15u}})
    {
        EXPECT_FLOAT_EQ(residents->GetCellEQ(x, z), 20.0f);
        EXPECT_FLOAT_EQ(residents->GetCellHQ(x, z), 75.0f);
        EXPECT_EQ(residents->GetCellLifeExpectancy(x, z), 75);
        // What the lots' commuters and the traffic tuning read.
        EXPECT_FLOAT_EQ(residents->GetCellWorkforcePercent(x, z), 0.375f);
    }
    EXPECT_EQ(residents->GetCellEQ(0, 0), 0.0f);
    // A cell beyond the map's edge answers 0, like an empty tract.
    EXPECT_EQ(residents->GetCellEQ(999, 12), 0.0f);
    EXPECT_EQ(residents->GetCellLifeExpectancy(0, 0), 0);
    EXPECT_FLOAT_EQ(residents->GetGlobalEQ(), 20.0f);
    EXPECT_FLOAT_EQ(residents->GetGlobalHQ(), 75.0f);
    EXPECT_EQ(residents->GetGlobalLE(), 75);
    EXPECT_FLOAT_EQ(residents->GetGlobalWorkforcePercent(), 0.375f);

    cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), kPropLifeExpectancyCurve,
                                      std::vector<float>{0.0f, 50.0f, 200.0f, 90.0f});
    // The new curve applies at the next query without a reread: HQ 75 on the line from 50 at 0 to
    // 90 at 200 gives 50 + 40 * 75 / 200 = 65.
    EXPECT_EQ(residents->GetCellLifeExpectancy(8, 12), 65);

    // The tract still holds residents, so the 0 comes from the city total alone, by which the
    // average would otherwise be divided.
    mSimulator->mnPopulation = 0;
    EXPECT_EQ(residents->GetGlobalEQ(), 0.0f);
}

TEST_F(ResidentsPopulationTest, WithoutTheTuningExemplarLifeExpectancyAndWorkforceAreZeroAndAgesDefault)
{
    Start();
    // Residents with HQ 100 are present, so the zeros further down come from the missing exemplar
    // and not from an empty tract.
    Put({0, 2, 3, 100, 10.0f, 100.0f});
    mSimulator->mnPopulation = 100;
    cIVQMResidentialSimulator* residents = AsInterface();
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(1), 25);
    cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), kPropMediumNewcomerAge, uint8(44));
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(2), 44);
    // Wealths run from 1 to 3, and a value on either side of that range yields age 0.
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(0), 0);
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(4), 0);

    mResources.mObjects.clear();
    EXPECT_EQ(residents->GetCellLifeExpectancy(8, 12), 0);
    EXPECT_EQ(residents->GetGlobalLE(), 0);
    EXPECT_EQ(residents->GetCellWorkforcePercent(8, 12), 0.0f);
    EXPECT_EQ(residents->GetGlobalWorkforcePercent(), 0.0f);
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(3), 35);
    // The 44 set above was held by the exemplar, so with it gone the default of 30 for this wealth
    // returns.
    EXPECT_EQ(residents->GetAverageNewAgeByWealth(2), 30);
}

TEST_F(ResidentsPopulationTest, ExtremesAndAverageGridsSkipEmptyTracts)
{
    Start();
    Put({0, 1, 1, 10, 30.7f, 5.0f});
    Put({1, 4, 5, 20, 80.2f, 9.0f});
    Put({2, 6, 0, 5, 12.5f, 1.0f});
    // Shares tract (6, 0) with the line above: five residents each at 12.5 and 20.5 average 16.5.
    // The minimum is taken over such tract averages, not over single wealths, or it would be 12.5.
    Put({0, 6, 0, 5, 20.5f, 3.0f});
    mSimulator->mnPopulation = 40;
    int32 minX = -1, minZ = -1, maxX = -1, maxZ = -1;
    float min = 0.0f, max = 0.0f;
    ASSERT_TRUE(mSimulator->GetEQMinAndMaxCellCoords(minX, minZ, maxX, maxZ, min, max));
    EXPECT_FLOAT_EQ(min, 16.5f);
    EXPECT_FLOAT_EQ(max, 80.2f);
    // The coordinates are cells at the middle of the tract, tract * 4 + 2: tract (6, 0) gives (26,
    // 2) and tract (4, 5) gives (18, 22).
    EXPECT_EQ((std::array{minX, minZ, maxX, maxZ}), (std::array{26, 2, 18, 22}));
    ASSERT_TRUE(mSimulator->GetHQMinAndMaxCellCoords(minX, minZ, maxX, maxZ, min, max));
    EXPECT_FLOAT_EQ(min, 2.0f);
    EXPECT_EQ((std::array{minX, minZ}), (std::array{26, 2}));

    cIVQMSimGrid<float>* grid = nullptr;
    mSimulator->GetAverageEQGrid(grid, &min, &max);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetInstanceID(), cResidential::kAverageEQGridID);
    EXPECT_EQ(grid->GetTractSize(), 4);
    // The grid holds whole numbers although its type is float: 30.7 becomes 30 and 16.5 becomes
    // 16.
    EXPECT_EQ(grid->GetTractValue(1, 1), 30.0f);
    EXPECT_EQ(grid->GetTractValue(4, 5), 80.0f);
    EXPECT_EQ(grid->GetTractValue(6, 0), 16.0f);
    EXPECT_EQ(grid->GetTractValue(0, 0), 0.0f);
    // Empty tracts are 0 in the grid and count for its minimum, unlike in the search for extremes
    // above, where the minimum was 16.5.
    EXPECT_EQ(min, 0.0f);
    EXPECT_EQ(max, 80.0f);
    // The caller receives a reference of its own and has to release it, here before the same
    // pointer is used for the second grid.
    grid->Release();
    // Both range outputs are optional and may be null.
    mSimulator->GetAverageHQGrid(grid, nullptr, nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetInstanceID(), cResidential::kAverageHQGridID);
    EXPECT_EQ(grid->GetTractValue(4, 5), 9.0f);
    grid->Release();

    mSimulator->mnPopulation = 0;
    EXPECT_FALSE(mSimulator->GetEQMinAndMaxCellCoords(minX, minZ, maxX, maxZ, min, max));
    // A city without residents fails the query but still overwrites the outputs, so the results of
    // the earlier calls do not linger.
    EXPECT_EQ((std::array{minX, minZ, maxX, maxZ}), (std::array{0, 0, 0, 0}));
    EXPECT_EQ(max, 0.0f);
}

TEST_F(ResidentsPopulationTest, ACycleMeasuresDistancesToEachWealthsBuildingsAndTakesTheDevelopersResidents)
{
    cSavedTestGrid<uint8>& buildings = *mGrowth.mpBuildingMap;
    // Map value 11 counts as a low wealth building and 13 as a high wealth one. Neither counts for
    // medium, whose map must stay at 255 throughout.
    buildings.SetTractValue(3, 4, 11);
    buildings.SetTractValue(20, 20, 13);
    DeveloperMap(0).SetTractValue(1, 1, 100);
    Start();
    EXPECT_EQ(RunToWaiting(), 15);

    // What the growth developers' R$ to R$$$ terms read.
    cIVQMResidentialSimulator* residents = AsInterface();
    cIVQMSimGrid<uint8>* low = residents->GetProximityMap(1);
    cIVQMSimGrid<uint8>* medium = residents->GetProximityMap(2);
    cIVQMSimGrid<uint8>* high = residents->GetProximityMap(3);
    struct Case
    {
        cIVQMSimGrid<uint8>* map;
        int x, z;
        uint8 distance;
    };
    // Distances are counted in tracts along the two axes, not diagonally: from (3, 4) to (0, 0) is
    // 3 + 4 = 7, and from (20, 20) to (31, 31) is 11 + 11 = 22.
    const Case cases[] = {{low, 3, 4, 0},     {low, 5, 4, 2},      {low, 3, 10, 6},
                          {low, 0, 0, 7},     {high, 20, 20, 0},   {high, 22, 21, 3},
                          {high, 31, 31, 22}, {medium, 3, 4, 255}, {medium, 20, 20, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(c.map->GetTractValue(c.x, c.z), c.distance) << c.x << "," << c.z;

    EXPECT_EQ(residents->GetPopulation(), 100u);
    // Cell (4, 4) lies in tract (1, 1), which was empty before this cycle. It ends like the new
    // tract of the first test, with newcomers who turned over at once: EQ 4 * 0.7 = 2.8 and age
    // 40.
    EXPECT_NEAR(residents->GetCellEQ(4, 4), 2.8f, kNear);
    EXPECT_EQ(residents->GetAverageAgeMap()->GetTractValue(1, 1), 40);

    // Without a building map no building is near.
    mGrowth.mbHasBuildingMap = false;
    MonthEnds();
    RunToWaiting();
    // The map pointers were fetched before the second cycle, so the simulator refills the same
    // grids, and the old distances must be replaced even where a building stood.
    EXPECT_EQ(low->GetTractValue(3, 4), 255);
    EXPECT_EQ(high->GetTractValue(20, 20), 255);
}

TEST_F(ResidentsPopulationTest, AnUnhealthyTractShowsItsEffectAtMostOnceOverItsMiddle)
{
    cResidentsEffects effects;
    // A global pointer to an object on this test's stack. It is set back to null at the end so
    // that later tests cannot reach the destroyed manager.
    WL::spEffectsManager = &effects;
    Start();
    tResidentialPopulationTunables tunables;
    tunables.mfLowHQEffectThreshold = 10.0f;
    tunables.mfLowHQEffectHeight = 5.0f;
    struct Case
    {
        const char* name;
        float chance, hq;
        size_t effects;
    };
    // The chance is a percentage, so 100 and 0 leave nothing to a random draw. HQ 3 lies below the
    // threshold of 10 and HQ 12 above it.
    const Case cases[] = {
        {"certain, both wealths unhealthy", 100.0f, 3.0f, 1},
        {"never", 0.0f, 3.0f, 0},
        {"healthy enough", 100.0f, 12.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        effects.mNames.clear();
        effects.mEffects.clear();
        tunables.mfLowHQEffectChance = c.chance;
        for (size_t wealth : {0u, 1u})
        {
            // The grids are filled again for each case, because DoPopulationChange writes its
            // results back to them.
            Put({wealth, 1, 2, 100, 20.0f, c.hq});
            DeveloperMap(wealth).SetTractValue(1, 2, 100);
        }
        mSimulator->DoPopulationChange(tunables, 1, 2);
        // Both wealths are unhealthy in the first case, yet one effect is expected, since the
        // limit holds for the tract and not for each wealth.
        EXPECT_EQ(effects.mEffects.size(), c.effects);
        if (effects.mEffects.empty())
            continue;
        EXPECT_EQ(effects.mNames.front(), "buzzards");
        const cResidentsEffect& effect = effects.mEffects.front();
        EXPECT_TRUE(effect.mbStarted);
        // Tracts are 64 m wide; without terrain the ground is at 0.
        EXPECT_FLOAT_EQ(effect.mTransform.translation.x, 96.0f);
        EXPECT_FLOAT_EQ(effect.mTransform.translation.y, 5.0f);
        EXPECT_FLOAT_EQ(effect.mTransform.translation.z, 160.0f);
        EXPECT_EQ(effect.mTransform.scale, 1.0f);
    }
    WL::spEffectsManager = nullptr;
}
