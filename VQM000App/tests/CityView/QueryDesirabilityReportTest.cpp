/*
 * Checks the desirability equation and the growth lock notice that the query report writes. The
 * fixture builds on a growth developer world, gives its developer a base value of 50 and has the
 * report find that developer through a catalogue knowing one type. Tests set curves and map values
 * first, then call Equation, which installs the catalogue and returns the written text. Lock tests
 * pass their own lock table and skip the catalogue.
 */
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQM000App/tests/CityView/QueryReportFolder.h"
#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The catalogue that hands out the world's developer for its type.
class cReportCatalogue : public cGrowthCatalogue
{
public:
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        // Null for another type is what lets a test ask for a type without a developer.
        return type == mType ? mpDeveloper : nullptr;
    }
    cIVQMGrowthDeveloper* mpDeveloper = nullptr;
    uint32 mType = 0;
};

class QueryDesirabilityReport : public GrowthDeveloperWorld
{
protected:
    void SetUp() override
    {
        GrowthDeveloperWorld::SetUp();
        // Comes after the base SetUp and supplies the 50 that starts each expected sum.
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(50));
    }
    // The equation of cell (x, z) as the report writes it.
    std::string Equation(int x, int z)
    {
        UseReportCatalogue();
        return Written([&] { VQMQueryReport::WriteDesirabilityEquation(x, z, kType); });
    }
    void UseReportCatalogue()
    {
        mReportCatalogue.mpDeveloper = &Developer();
        mReportCatalogue.mType = kType;
        // The report takes no catalogue argument and looks it up through this global, so it must
        // be set before the write.
        WL::spBuildingDevelopmentSim = &mReportCatalogue;
    }
    template <class Write> std::string Written(Write write) { return mFolder.Written(write); }

    cReportCatalogue mReportCatalogue;
    cQueryReportFolder mFolder;
};

TEST_F(QueryDesirabilityReport, TheEquationAddsEachEffectInOrderAndNamesTheDisabledOnes)
{
    // The numbers are pairs of input and effect: 0 gives 0, and 40 up to 255 gives 12. The tract
    // value of 40 falls on a point, so the effect is 12 and the total 50 + 12 = 62. Effects
    // without a curve must still be listed, as disabled.
    Curve(Dev::kCurveProperties[Dev::kCurveLandValue], {0.0f, 0.0f, 40.0f, 12.0f, 255.0f, 12.0f});
    mLandValue.mpTotal->SetTractValue(3, 4, 40);
    const std::string text = Equation(3, 4);
    const std::string expected = "|   desirability = base value: 50\n"
                                 "|   + land value effect, f(value: 40): 12\n"
                                 "|   + slope effect (disabled)\n"
                                 "|   + R$ proximity effect (disabled)\n"
                                 "|   + R$$ proximity effect (disabled)\n"
                                 "|   + R$$$ proximity effect (disabled)\n"
                                 "|   + Co$$ proximity effect (disabled)\n"
                                 "|   + Co$$$ proximity effect (disabled)\n"
                                 "|   + park effect (disabled)\n"
                                 "|   + Air pollution effect (disabled)\n"
                                 "|   + Water pollution effect (disabled)\n"
                                 "|   + Garbage pollution effect (disabled)\n"
                                 "|   + Radiation pollution effect (disabled)\n"
                                 "|   + school effect (disabled)\n"
                                 "|   + hospital effect (disabled)\n"
                                 "|   + crime effect (disabled)\n"
                                 "|   + traffic effect (disabled)\n"
                                 "|   + trip length effect (disabled)\n"
                                 "|   + landmark effect (disabled)\n"
                                 "|   + Transient effect (disabled)\n"
                                 "|   = 62\n"
                                 "|   \n"
                                 "| As calculated last cycle for tract (3, 4)\n";
    // Only the start is compared exactly, because the figures of the last cycle follow it; the
    // next check just requires that their desirability line exists.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find("|   Desirability:      "), std::string::npos);
}

TEST_F(QueryDesirabilityReport, ANeverTravelledCellReadsAsTheLongestTripAndTermsTruncate)
{
    // This curve returns its input, so the effect printed shows the trip length that was read: 255
    // for a cell nobody has travelled.
    Curve(Dev::kCurveProperties[Dev::kCurveTripLength], {0.0f, 0.0f, 255.0f, 255.0f});
    // A flat -3.7 tells truncation from rounding down: the line must read -3, not -4.
    Curve(Dev::kCurveProperties[Dev::kCurveLandValue], {0.0f, -3.7f, 255.0f, -3.7f});
    const std::string text = Equation(2, 2);
    EXPECT_NE(text.find("|   + trip length effect, f(255): 255\n"), std::string::npos) << text;
    EXPECT_NE(text.find("|   + land value effect, f(value: 0): -3\n"), std::string::npos) << text;
    // Each term is truncated before it is added: 50 + 255 - 3 = 302. Adding the fractions first
    // would give 301.3 and end at 301.
    EXPECT_NE(text.find("|   = 302\n"), std::string::npos) << text;
}

TEST_F(QueryDesirabilityReport, AnotherTypeWritesNothing)
{
    // The catalogue is in place but answers null for 0x1020, so this covers a missing developer
    // and not a missing catalogue.
    UseReportCatalogue();
    EXPECT_EQ(Written([] { VQMQueryReport::WriteDesirabilityEquation(1, 1, 0x1020); }), "");
}

TEST_F(QueryDesirabilityReport, ALockShowsForItsPeriodFromTheLastVariantFound)
{
    VQMQueryReport::tGrowthLocks locks;
    cIVQMGrowthDeveloper* developer = &Developer();
    // The key is developer, cell x, cell z and a variant; the value is the day of the lock. For
    // cell (1, 2) the lock of day 1000 must win, since day 500 plus 30 would be long over. The
    // lock of day 1020 belongs to the neighbouring cell and would wrongly still show on day 1030.
    locks[{developer, 1, 2, 1}] = 500;
    locks[{developer, 1, 2, 5}] = 1000;
    locks[{developer, 1, 3, 8}] = 1020;
    const struct
    {
        uint32 today;
        // The lock covers its first day and 29 more, 1000 to 1029. Day 999 lies before it, where
        // an unsigned difference would wrap to a huge number, and must not show.
        bool shown;
    } cases[] = {{1000, true}, {1029, true}, {1030, false}, {999, false}};
    for (const auto& c : cases)
    {
        const std::string text =
            Written([&] { VQMQueryReport::WriteGrowthLock(locks, developer, 1, 2, c.today, 30); });
        // Comparing the position with 0 handles both outcomes: a notice has to open the text, and
        // a missing one gives npos, which is not 0.
        EXPECT_EQ(text.find("|   \n|   Growth was locked down on ") == 0, c.shown) << c.today << text;
        EXPECT_EQ(text.find(" for 30 days\n") != std::string::npos, c.shown) << c.today;
    }
    EXPECT_EQ(Written([&] { VQMQueryReport::WriteGrowthLock(locks, developer, 1, 2, 1000, 0); }), "");
}
} // namespace
