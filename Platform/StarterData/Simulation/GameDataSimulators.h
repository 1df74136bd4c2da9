#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cKZResExemplar;

// The simulators' exemplars of the generated data folder: one standard
// ordinance (exemplar type 0x0E, made as the plain ordinance class, which is
// its instance) that a new city offers once its simulation begins, a few
// ordinances of their own kinds (each made as the class of its instance,
// which is also its ordinance ID, and offered as its conditions allow), the
// pollution simulator's tuning, which spells out the values it would take
// anyway, for modders to change, the traffic simulator's tuning: the
// speeds, capacities and starting costs without which no trip could cross a
// single cell, and the treasury's starting funds and tax rates, without which
// a new city would start with nothing and tax nobody, and the residents'
// tuning, whose life expectancy and workforce curves residents live and work
// by, and the land value simulator's base value, which a new city's bare
// land is worth.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kSimulatorPackage = "Simulators.dat";
constexpr uint32 kOrdinanceExemplarGroup = 0x0D47C000;
constexpr uint32 kOrdinanceClass = 0x8BD4FC74;
constexpr uint32 kOrdinanceID = 0x0D47C001;
constexpr const char* kOrdinanceName = "Litter Patrol";
// Costs a little every month, more in a larger city.
constexpr int64 kOrdinanceMonthlyConstantIncome = -10;
constexpr float kOrdinanceMonthlyIncomeFactor = -0.002f;

// Ordinances of their own kinds: class ID, name and monthly amounts.
struct OrdinanceKind
{
    uint32 classID;
    const char* name;
    int64 monthlyConstantIncome;
    float monthlyIncomeFactor;
};
constexpr OrdinanceKind kOrdinanceKinds[] = {
    {0xA2BF1E43, "Clean Air Act", -25, -0.001f},
    {0x62BF1DB9, "Neighborhood Watch", -15, 0.0f},
    {0xA0D07129, "Legalize Gambling", 150, 0.0f},
    {0x40D07236, "Free Clinics", -10, -0.05f},
};

constexpr uint32 kPollutionTuningType = 0x6534284A;
constexpr uint32 kPollutionTuningGroup = 0xE7E2C2DB;
constexpr uint32 kPollutionTuningInstance = 0xC911E35B;
constexpr float kTrafficAirFactor = 8.0f;
constexpr uint32 kMaxPollutionDelta = 50;
constexpr uint32 kPollutedThreshold = 16000;

constexpr uint32 kTrafficTuningGroup = 0xE7E2C2DB;
constexpr uint32 kTrafficTuningInstance = 0xC9133286;
// A car on a road, in km/h.
constexpr float kCarSpeedOnRoads = 50.0f;

constexpr uint32 kBudgetTuningInstance = 0x0BFF6824;
// By difficulty: easy, medium, hard.
constexpr int64 kStartingFunds[3] = {100000, 50000, 20000};
constexpr float kDefaultTaxRatePercent[3] = {9.0f, 9.0f, 9.0f};
// What a Crendal of assessed value yields at a rate of 1 % over a year, by
// difficulty: a town earns some Crendals a month for each resident, so that
// a plant's and a station's upkeep weigh on a young town's treasury.
constexpr float kTaxScale[3] = {0.75f, 0.6f, 0.5f};
// Industry's lots are many and wide, farms' fields above all: its tax
// types are assessed at half their value, so that a town's works and farms
// do not outearn its homes.
constexpr float kIndustrialTaxTypeFactor = 0.5f;
constexpr int kFirstIndustrialTaxType = 8;
// Assessed value of a lot cell by its land value (0 to 255), as (land
// value, value) points: the best land on a 2 by 2 lot is worth more than
// the low-wealth home on it.
constexpr float kLandValueCurve[4] = {0.0f, 0.0f, 255.0f, 100.0f};
// A city whose treasury falls this far into debt is told so every month.
constexpr int64 kMinAllowableFunds = -10000;

// The land value (0 to 255) of land that nothing raises or lowers: enough
// for the growth developers to build on a new city's bare land.
constexpr uint8 kLandBaseValue = 100;

// Years lived at no health, and at the best health of 200.
constexpr float kLifeExpectancyAtNoHealth = 55.0f;
constexpr float kLifeExpectancyAtBestHealth = 90.0f;

// The traffic simulator's tuning, as the folder writes it.
void FillTrafficTuning(cKZResExemplar& record);

// Writes the exemplars into the open package; false, with the reason in
// error, when one could not be written.
bool WriteSimulators(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
