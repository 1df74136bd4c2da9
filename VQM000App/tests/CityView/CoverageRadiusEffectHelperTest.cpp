/*
 * Runs the coverage ring helper against scripted simulators, one shared lot and a fake effects
 * manager, then inspects the visual effects it produced. A test fills a script with buildings and
 * radii, picks categories with SetCategories, calls RecalcCoverage to build or refresh the rings,
 * and reads them back through Ring or StartedRings. The helper reaches the fakes through the
 * global WL pointers, so the fixture installs them before a test body runs and clears them
 * afterwards. Recalculating keeps state from earlier passes, while changing the categories wipes
 * it, and several tests depend on that difference.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using tHelper = cVQMCoverageRadiusEffectHelper;

// The buildings a simulator lists and the radii it reports for some.
struct CoverageScript
{
    // Adds one reference per listed building, so whoever receives the list owes a matching
    // release. The ring test checks this by expecting the station's count to be back at 1.
    void List(ilist<cIVQMOccupant*>& out) const
    {
        for (cIVQMOccupant* building : mBuildings)
        {
            building->AddRef();
            out.push_back(building);
        }
    }
    // Returns false and leaves radius untouched for a building without a scripted radius, which is
    // how a test provokes the helper's default ring size.
    bool Coverage(cIVQMOccupant* building, float level, float& radius)
    {
        // Logged before the lookup, so a query that finds no radius still leaves its level behind.
        mLevels.push_back(level);
        const auto found = mRadii.find(building);
        if (found == mRadii.end())
            return false;
        radius = found->second;
        return true;
    }
    // Membership depends on the building list alone; a building with a radius but no list entry
    // does not count.
    bool Has(cIVQMOccupant* building) const { return std::ranges::count(mBuildings, building) > 0; }

    std::vector<cIVQMOccupant*> mBuildings;
    std::map<cIVQMOccupant*, float> mRadii;
    // Grows by one entry per query and is not reset between passes, so comparing it with a
    // one-element vector checks the number of queries as well as the level.
    std::vector<float> mLevels;
};

class cCoveragePolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    bool IsPoliceStation(cIVQMOccupant* occupant) override { return mScript.Has(occupant); }
    void GetPoliceStations(ilist<cIVQMOccupant*>& out) override { mScript.List(out); }
    // The unnamed float reference is left unwritten; the radius is the sole output a caller can
    // rely on here.
    bool GetOccupantCoverage(cIVQMOccupant* station, float level, float&, float& radius) override
    {
        return mScript.Coverage(station, level, radius);
    }
    CoverageScript mScript;
};

class cCoverageFire : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    bool IsFireStation(cIVQMOccupant* occupant) override { return mScript.Has(occupant); }
    void GetFireStations(ilist<cIVQMOccupant*>& out) override { mScript.List(out); }
    bool GetOccupantCoverage(cIVQMOccupant* station, float level, float&, float& radius) override
    {
        return mScript.Coverage(station, level, radius);
    }
    CoverageScript mScript;
};

class cCoverageResidential : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    void GetHospitalBuildings(ilist<cIVQMOccupant*>& out, const std::vector<uint32>*) override
    {
        mHospitals.List(out);
    }
    void GetSchoolBuildings(ilist<cIVQMOccupant*>& out, const std::vector<uint32>*) override
    {
        mSchools.List(out);
    }
    bool GetOccupantCoverage(cIVQMOccupant* building, float level, float&, float& radius) override
    {
        // Any building that is not a listed hospital falls through to the school script, including
        // one in neither list, and its level is then logged there.
        return (mHospitals.Has(building) ? mHospitals : mSchools).Coverage(building, level, radius);
    }
    CoverageScript mHospitals;
    CoverageScript mSchools;
};

class cCoverageLot : public cUncounted<cNullVQMLot>
{
public:
    // The three coordinates differ from one another, so a ring placed with swapped axes would fail
    // the position checks.
    void GetCenter(float* centre) const override
    {
        centre[0] = 40;
        centre[1] = 3;
        centre[2] = 72;
    }
};

class cCoverageLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Every building on a lot shares the same lot object and therefore the same centre. Null means
    // the building stands on no lot.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        return mOnLots.count(occupant) ? &mLot : nullptr;
    }
    cCoverageLot mLot;
    std::set<cIVQMOccupant*> mOnLots;
};
} // namespace

class CoverageRadiusEffectHelper : public ::testing::Test
{
protected:
    CoverageRadiusEffectHelper()
    {
        // mHomeless is left out on purpose: it is the building for which GetOccupantLot returns
        // null.
        for (cFilterTestOccupant* building : {&mStation, &mOtherStation, &mHospital, &mSchool})
            mLots.mOnLots.insert(building);
        WL::spEffectsManager = &mEffects;
        WL::spLotManager = &mLots;
        WL::spPoliceSim = &mPolice;
        WL::spFireProtectionSim = &mFire;
        WL::spResidentialSim = &mResidential;
    }
    ~CoverageRadiusEffectHelper() override
    {
        // The helper shuts down while the managers and simulators are still installed; the
        // pointers are cleared afterwards so that nothing later can reach this fixture's destroyed
        // members.
        mHelper.Shutdown();
        WL::spResidentialSim = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spPoliceSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spEffectsManager = nullptr;
    }

    // Null has two meanings here: the building has no entry, or it has an entry whose effect is
    // gone. Tests that must tell them apart also check Rings().count.
    const cFakeVisualEffect* Ring(cIVQMOccupant* building) const
    {
        const auto found = mHelper.Rings().find(building);
        // The downcast is unchecked and holds because the effects in these tests come from
        // mEffects, which makes fakes.
        return found == mHelper.Rings().end() ? nullptr
                                              : static_cast<const cFakeVisualEffect*>(
                                                    static_cast<cIVQMVisualEffect*>(found->second.effect));
    }
    // Counts over the effects manager's own list instead of Rings(), so an effect left running
    // after its entry was erased would still show up.
    int StartedRings() const
    {
        int started = 0;
        for (const auto& effect : mEffects.mMade)
            started += effect->mStarted ? 1 : 0;
        return started;
    }

    cFilterTestOccupant mStation;
    cFilterTestOccupant mOtherStation;
    cFilterTestOccupant mHospital;
    cFilterTestOccupant mSchool;
    cFilterTestOccupant mHomeless;
    cTestCounted<cFakeEffectsManager> mEffects;
    cCoverageLots mLots;
    cCoveragePolice mPolice;
    cCoverageFire mFire;
    cCoverageResidential mResidential;
    // Declared last so that it is destroyed first, before the fakes it has been working with.
    tHelper mHelper;
};

TEST_F(CoverageRadiusEffectHelper, RingsSitAtTheLotCentreScaledToTwiceTheRadiusOr32MetresWithoutOne)
{
    // Three cases in one pass: mStation has a radius, mOtherStation has none, and mHomeless has no
    // lot.
    mPolice.mScript.mBuildings = {&mStation, &mOtherStation, &mHomeless};
    mPolice.mScript.mRadii[&mStation] = 100;
    mHelper.Init();
    EXPECT_TRUE(mEffects.mMade.empty()) << "no categories, no rings";

    mHelper.SetCategories(tHelper::kCategoryPolice);
    mHelper.RecalcCoverage();
    const cFakeVisualEffect* ring = Ring(&mStation);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->mName, "PlopMode_Police_Existing");
    EXPECT_TRUE(ring->mStarted);
    // Scale is the diameter: 2 * 100 = 200.
    EXPECT_FLOAT_EQ(ring->mSourceTransform.scale, 200);
    EXPECT_FLOAT_EQ(ring->mSourceTransform.translation.x, 40);
    EXPECT_FLOAT_EQ(ring->mSourceTransform.translation.z, 72);
    ASSERT_NE(Ring(&mOtherStation), nullptr);
    // No radius was reported, so the default of 32 applies: 2 * 32 = 64.
    EXPECT_FLOAT_EQ(Ring(&mOtherStation)->mSourceTransform.scale, 64);
    EXPECT_EQ(Ring(&mHomeless), nullptr) << "a building without a lot gets no ring";
    // A null from Ring could also be an entry without an effect; the count shows that no entry was
    // made at all.
    EXPECT_EQ(mHelper.Rings().count(&mHomeless), 0u);
    EXPECT_EQ(mStation.mRefCount, 1u) << "the station list's references are given back";
}

TEST_F(CoverageRadiusEffectHelper, EachCategoryAsksItsSimulatorAtItsLevelForItsRing)
{
    struct Case
    {
        uint32 category;
        CoverageScript* script;
        cIVQMOccupant* building;
        float level;
        const char* effect;
    };
    const Case cases[] = {
        {tHelper::kCategoryPolice, &mPolice.mScript, &mStation, 0.5f, "PlopMode_Police_Existing"},
        {tHelper::kCategoryFire, &mFire.mScript, &mStation, 0.5f, "PlopMode_Fire_Existing"},
        {tHelper::kCategoryHealth, &mResidential.mHospitals, &mHospital, 0.7f, "PlopMode_Health_Existing"},
        {tHelper::kCategoryEducation, &mResidential.mSchools, &mSchool, 0.7f, "PlopMode_Education_Existing"},
    };
    // The cases share one helper, so each SetCategories call also has to discard the ring of the
    // case before.
    for (const Case& c : cases)
    {
        c.script->mBuildings = {c.building};
        mHelper.SetCategories(c.category);
        mHelper.RecalcCoverage();
        ASSERT_NE(Ring(c.building), nullptr) << c.effect;
        EXPECT_EQ(Ring(c.building)->mName, c.effect);
        // One element means one query per building and pass. Exact float comparison works because
        // the expected level is the same literal, not a computed value.
        EXPECT_EQ(c.script->mLevels, std::vector<float>{c.level}) << c.effect;
        c.script->mBuildings.clear();
    }

    // The script still lists a station, so an empty result can come only from the missing
    // simulator.
    WL::spPoliceSim = nullptr;
    mPolice.mScript.mBuildings = {&mStation};
    mHelper.SetCategories(tHelper::kCategoryPolice);
    mHelper.RecalcCoverage();
    EXPECT_TRUE(mHelper.Rings().empty()) << "without the simulator, no rings";
}

TEST_F(CoverageRadiusEffectHelper, NewCategoriesRemoveEveryRingAtOnceAndADroppedStationStaysDark)
{
    mPolice.mScript.mBuildings = {&mStation, &mOtherStation};
    mHelper.SetCategories(tHelper::kCategoryPolice);
    mHelper.RecalcCoverage();
    ASSERT_EQ(StartedRings(), 2);

    mPolice.mScript.mBuildings = {&mStation};
    // Same categories, shorter list: the pass must notice that mOtherStation is no longer reported
    // and stop its ring.
    mHelper.RecalcCoverage();
    EXPECT_EQ(StartedRings(), 1);
    ASSERT_EQ(mHelper.Rings().count(&mOtherStation), 1u);
    EXPECT_EQ(Ring(&mOtherStation), nullptr) << "its entry stays, without a ring";
    mPolice.mScript.mBuildings = {&mStation, &mOtherStation};
    mHelper.RecalcCoverage();
    EXPECT_EQ(StartedRings(), 1) << "a dropped station gets no ring until the categories change";

    // Until now the station used the default scale of 64; a radius of 50 gives 2 * 50 = 100 on the
    // existing entry.
    mPolice.mScript.mRadii[&mStation] = 50;
    mHelper.RecalcCoverage();
    EXPECT_FLOAT_EQ(Ring(&mStation)->mSourceTransform.scale, 100) << "a new radius re-sizes the ring";

    // No RecalcCoverage follows, so the rings have to disappear inside SetCategories itself.
    // Emptying the map also forgets which stations were dropped.
    mHelper.SetCategories(tHelper::kCategoryFire);
    EXPECT_EQ(StartedRings(), 0);
    EXPECT_TRUE(mHelper.Rings().empty());
}

TEST_F(CoverageRadiusEffectHelper, AnOccupantBelongsToEveryCategoryItQualifiesFor)
{
    mPolice.mScript.mBuildings = {&mStation};
    mFire.mScript.mBuildings = {&mStation};
    // Police and fire membership comes from asking the simulators, whereas education and health
    // are read from flags on the occupant. The station gets both kinds to show that the results
    // are combined.
    mStation.SetFlagProperty(tHelper::kEducationCoverageProperty, true);
    mHospital.SetFlagProperty(tHelper::kHealthCoverageProperty, true);
    EXPECT_EQ(mHelper.GetCategoriesForOccupant(&mStation),
              tHelper::kCategoryPolice | tHelper::kCategoryFire | tHelper::kCategoryEducation);
    EXPECT_EQ(mHelper.GetCategoriesForOccupant(&mHospital), uint32(tHelper::kCategoryHealth));
    EXPECT_EQ(mHelper.GetCategoriesForOccupant(&mHomeless), 0u);
}
