/*
 * Checks how the crime simulator picks props for a lot, how large a share of props it requests,
 * and how it reports crimes and crime props near a point. The fixture places two lots and one
 * crime type, then starts the simulator. CommitOnLot() steers the crime onto the first lot, and
 * Prop() places props for the search by distance.
 */
#include "VQMSim/tests/Crime/CrimeFixture.h"

#include "Q3DLib/cQ3DVector3.h"

// A crime grid that averages cell rectangles as the game's grids do.
class cAveragingCrimeGrid : public cSavedTestGrid<uint8>
{
public:
    uint8 GetAverageValueInCellRect(int x, int z, int w, int h) const override
    {
        // Width and height are counts of cells, so a single cell is 1 by 1 and 0 means an empty
        // rectangle.
        if (w <= 0 || h <= 0)
            return 0;
        int32 sum = 0;
        for (int cellX = x; cellX < x + w; ++cellX)
            for (int cellZ = z; cellZ < z + h; ++cellZ)
                sum += GetCellValue(cellX, cellZ);
        // The sum is wider than a byte because four cells of 255 already make 1020. The division
        // rounds down.
        return uint8(sum / (w * h));
    }
};

// The crime simulator as a prop requester and as the source of incidents
// and nearby crime props.
class CrimeProps : public CrimeTest
{
protected:
    void SetUp() override
    {
        CrimeTest::SetUp();
        // Has to come before Start(), which reads the crime types.
        CrimeType(7);
        // Prop 100 names crime type 0, which fits any crime; 107 fits type 7 and 109 type 9, which
        // no lot here has.
        mCatalogue.Add(100, 0);
        mCatalogue.Add(107, 7);
        mCatalogue.Add(109, 9);
        mLot = &Lot({4, 4, 5, 5});
        Lot({10, 10, 10, 10});
        Start();
    }
    // A crime of type 7 on the first lot.
    void CommitOnLot()
    {
        // The next random lot is now the first one, whatever was drawn before.
        mLots.mnNext = 0;
        ASSERT_EQ(mSimulator->AddCrimes(1), 1u);
    }
    cCrimeProp& Prop(float x, float y, float z, bool crime = true)
    {
        auto& prop = *mProps.emplace_back(std::make_unique<cCrimeProp>(x, y, z));
        // Having the property is what makes a crime prop, even with the value 0.
        if (crime)
            cKZPropertyHelp::SetPropertyValue(&prop.mProperties, cCrime::kPropCrimePropType, uint32(0));
        mOccupants.mOccupants.push_back(&prop);
        return prop;
    }

    cCrimeLot* mLot = nullptr;
    std::vector<std::unique_ptr<cCrimeProp>> mProps;
};

TEST_F(CrimeProps, APropOfTheLotsCrimeIsChosenBeforeOneForAnyCrimeAndOthersNever)
{
    CommitOnLot();
    struct tCase
    {
        int x;
        std::vector<uint32> candidates;
        uint32 chosen;
    };
    // Cells 4 and 5 at z 4 lie on the lot with the crime. Cell 10 at z 4 lies on no lot, as the
    // second is at 10, 10, so just the prop for any crime will do. 0 means none was chosen.
    const tCase cases[] = {
        {4, {100, 107, 109}, 107},
        {5, {109, 107, 100}, 107},
        {10, {100, 107, 109}, 100},
        {10, {107, 109}, 0},
        {4, {109}, 0},
        {4, {}, 0},
    };
    for (const tCase& test : cases)
        for (int draw = 0; draw < 8; ++draw)
            EXPECT_EQ(mSimulator->SelectProp(test.candidates, test.x, 4), test.chosen)
                << test.x << " " << testing::PrintToString(test.candidates);
}

TEST_F(CrimeProps, TheRequestedShareFollowsTheCurveOverTheWholeInclusiveRectangle)
{
    cJXAutoRefCount<cIVQMSimGrid<uint8>> grid(new cAveragingCrimeGrid());
    grid->SetTractSize(2);
    // Tract 3, 3 covers cells 6 to 7 both ways.
    grid->SetTractValue(3, 3, 255);
    mSimulator->mpCrimeGrid = grid;
    mSimulator->mRequestedShareCurve.SetResponseCurveData({{0.0f, 0.0f}, {1.0f, 100.0f}});
    // One cell counts as itself, not as an empty rectangle.
    EXPECT_EQ(mSimulator->GetRequestedShare({6, 6, 6, 6}), 100);
    // Cells 6 to 9 by 6 to 7 are 8, of which 4 hold 255: 1020 / 8 gives 127, and 127 / 255 is 49.8
    // percent, rounded to 50. Leaving out the last row and column would give 67.
    EXPECT_EQ(mSimulator->GetRequestedShare({6, 6, 9, 7}), 50);
    EXPECT_EQ(mSimulator->GetRequesterSatisfactionId(), 0x49A1E996u);
    EXPECT_TRUE(mSimulator->UsesCustomPropSelector());
}

TEST_F(CrimeProps, TheNearestCrimePropLiesStrictlyWithinTheDistanceAndIsShown)
{
    // Exactly 10 away, so out of reach. The hidden prop at 1 and the plain one at 0.5 are nearer
    // than the expected one but do not count.
    Prop(110.0f, 0.0f, 100.0f);
    cCrimeProp& near = Prop(100.0f, 5.0f, 104.0f);
    cCrimeProp& hidden = Prop(100.0f, 0.0f, 101.0f);
    hidden.SetState(1);
    Prop(100.0f, 0.0f, 100.5f, false);
    const cQ3DVector3 at{100.0f, 0.0f, 100.0f};
    EXPECT_EQ(mSimulator->GetNearestCrimeProp(at, 10.0f), static_cast<cIVQMPropOccupant*>(&near));
    // The same prop exactly at the distance is out of reach.
    EXPECT_EQ(mSimulator->GetNearestCrimeProp({100.0f, 5.0f, 99.0f}, 5.0f), nullptr);
    EXPECT_EQ(mSimulator->GetNearestCrimeProp({100.0f, 5.0f, 99.0f}, 5.01f),
              static_cast<cIVQMPropOccupant*>(&near));
    EXPECT_EQ(mSimulator->GetNearestCrimeProp({130.0f, 0.0f, 130.0f}, 5.0f), nullptr);
    EXPECT_EQ(mSimulator->GetNearestCrimeSim(at, 10.0f), nullptr);
}

TEST_F(CrimeProps, IncidentsFollowTheCrimesAndTheirVisualsFlagsStayInRange)
{
    std::vector<cIVQMCrimeSimulator::tCrimeIncident> incidents(3);
    // With no crimes the call fails and still empties the three entries passed in.
    EXPECT_FALSE(mSimulator->GetCrimeIncidentArray(incidents));
    EXPECT_TRUE(incidents.empty());
    CommitOnLot();
    ASSERT_TRUE(mSimulator->GetCrimeIncidentArray(incidents));
    ASSERT_EQ(incidents.size(), 1u);
    // The incident stands at the lot's centre, 80 / 16 = 5, not at its corner 4, 4.
    EXPECT_EQ(std::tuple(incidents[0].x, incidents[0].z, incidents[0].crimeType), std::tuple(5, 5, 7u));
    EXPECT_FALSE(incidents[0].visualsCreated);

    EXPECT_FALSE(mSimulator->SetVisualsCreated(1, true));
    EXPECT_FALSE(mSimulator->GetVisualsCreated(1));
    EXPECT_TRUE(mSimulator->SetVisualsCreated(0, true));
    EXPECT_TRUE(mSimulator->GetVisualsCreated(0));
    // The array is the caller's copy, so it has to be fetched again to show the new flag.
    mSimulator->GetCrimeIncidentArray(incidents);
    EXPECT_TRUE(incidents[0].visualsCreated);
}
