// The money of a young town of the folder's grown buildings on the folder's
// treasury tuning, month by month over its first two years: it earns a few
// Crendals a resident a month and its funds never soar past a few times
// what it started with. The months' figures are printed for whoever tunes
// the economy.
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/FolderTownFixture.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kMonths = 24;
// Tax types by kind: homes, shops and offices, industry.
constexpr int kFirstCommercialTaxType = 3;
constexpr int kFirstIndustrialTaxType = 8;
constexpr int kTaxTypes = 12;

struct tMonth
{
    uint32 residents = 0;
    int64 residential = 0, commercial = 0, industrial = 0, expenses = 0, funds = 0;
    // The chance that some police or fire station strikes this month.
    float strikeChance = 0.0f;
    int64 Taxes() const { return residential + commercial + industrial; }
};

class GameDataGrowingTownEconomy : public nFolderTown::FolderTownTest
{
protected:
    static void SetUpTestSuite()
    {
        FolderTownTest::SetUpTestSuite();
        const nFolderTown::tExemplars simulators =
            nFolderTown::FolderExemplars({GameDataFolder::kSimulatorPackage}, sFailure);
        const auto tuning = simulators.find(nFolderTown::kBudgetTuningKey);
        if (tuning == simulators.end())
            sExemplars.clear();
        else
            sTreasuryTuning = tuning->second;
    }
    static void TearDownTestSuite()
    {
        sTreasuryTuning = nullptr;
        FolderTownTest::TearDownTestSuite();
    }
    // The folder's treasury tuning over the fixture's, before the city
    // opens and its treasury reads it.
    void StartViewServices() override
    {
        auto* exemplar = dynamic_cast<cIKZResExemplar*>(mResources.mObjects[nFolderTown::kBudgetTuningKey]);
        ASSERT_NE(exemplar, nullptr);
        cIKZPropertyHolder* budget = exemplar->AsIKZPropertyHolder();
        nFolderTown::CopyProperties(sTreasuryTuning->AsIKZPropertyHolder(), budget);
    }

    static int CurrentMonth(cIVQMSimulator* clock)
    {
        int month = 0;
        clock->GetSimDate(nullptr, &month, nullptr, nullptr, nullptr);
        return month;
    }
    // The days until the next month begins, and the month just booked.
    tMonth RunMonth()
    {
        cIVQMSimulator* clock = City()->GetSimulator();
        const int month = CurrentMonth(clock);
        for (int day = 0; day < 32 && CurrentMonth(clock) == month; ++day)
            RunDays(1);
        cIVQMBudgetSimulator* budget = WL::spBudgetSim;
        tMonth booked;
        booked.residents = WL::spResidentialSim ? WL::spResidentialSim->GetPopulation() : 0;
        for (int type = 0; type < kTaxTypes; ++type)
            (type < kFirstCommercialTaxType   ? booked.residential
             : type < kFirstIndustrialTaxType ? booked.commercial
                                              : booked.industrial) += budget->GetTaxIncome(type);
        booked.expenses = budget->GetTotalMonthlyExpense();
        booked.funds = budget->GetTotalFunds();
        booked.strikeChance =
            std::max(WL::spPoliceSim->GetChanceOfStrike(), WL::spFireProtectionSim->GetChanceOfStrike());
        return booked;
    }

    static inline cJXAutoRefCount<cKZResExemplar> sTreasuryTuning;
};
} // namespace

TEST_F(GameDataGrowingTownEconomy, AYoungTownEarnsAFewCrendalsAResidentAndItsFundsStayInReach)
{
    ASSERT_NE(WL::spBudgetSim, nullptr);
    const int64 starting = GameDataFolder::kStartingFunds[size_t(City()->GetDifficultyLevel())];
    ASSERT_EQ(WL::spBudgetSim->GetTotalFunds(), starting);
    FoundTown();
    BuildStation<cVQMFireProtectionSimulator>({12, kRoadRow - 6, 12, kRoadRow - 6},
                                              nZonedCity::kFireStationType,
                                              cVQMFireProtectionSimulator::kDepartmentID, 480.0f);
    BuildStation<cVQMPoliceSimulator>({14, kRoadRow - 6, 14, kRoadRow - 6}, nZonedCity::kPoliceStationType,
                                      cVQMPoliceSimulator::kPoliceDepartmentID, 480.0f);
    ASSERT_NE(WL::spPoliceSim, nullptr);
    ASSERT_NE(WL::spFireProtectionSim, nullptr);
    Pump();
    std::vector<tMonth> months;
    for (int month = 0; month < kMonths; ++month)
    {
        months.push_back(RunMonth());
        const tMonth& booked = months.back();
        std::printf("month %2d: residents %5u, taxes residential %5lld commercial %5lld industrial %5lld, "
                    "expenses %5lld, funds %7lld\n",
                    month + 1, booked.residents, (long long)booked.residential, (long long)booked.commercial,
                    (long long)booked.industrial, (long long)booked.expenses, (long long)booked.funds);
    }
    const tMonth& last = months.back();
    ASSERT_GT(last.residents, 0u) << "the town did not grow";
    const double perResident = double(last.Taxes()) / double(last.residents);
    EXPECT_GE(perResident, 0.05);
    EXPECT_LE(perResident, 2.0);
    EXPECT_GT(last.expenses, 0) << "the stations' upkeep";
    for (const tMonth& month : months)
    {
        EXPECT_LT(month.funds, 4 * starting);
        // The folder leaves the strike curves to the simulators, by which
        // a fully funded station never strikes.
        EXPECT_EQ(month.strikeChance, 0.0f);
    }
}
