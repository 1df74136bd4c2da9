#include "Platform/StarterData/Simulation/GameDataSimulators.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Civic/GameDataPowerLines.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataZoneMarkings.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <iterator>
#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kOrdinanceExemplarType = 0x0E;
constexpr uint32 kOrdinanceIDProperty = 0x28EBBC30;
constexpr uint32 kOrdinanceNameProperty = 0x28EBBC32;
constexpr uint32 kOrdinanceDescriptionProperty = 0x28EBBC34;
constexpr uint32 kOrdinanceChanceProperty = 0x28EBBC36;
constexpr uint32 kOrdinanceMonthlyConstantProperty = 0x28EBBC39;
constexpr uint32 kOrdinanceMonthlyFactorProperty = 0x28EBBC3A;
constexpr uint32 kOrdinanceIsIncomeProperty = 0x28EBBC3C;

// The exemplar as a standard ordinance of the ID, always offered once its
// conditions hold; one that earns is listed with the income ordinances.
void FillOrdinanceNumbers(cKZResExemplar& record, const std::string& label, uint32 id, const char* name,
                          int64 constant, float factor)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kOrdinanceExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(label.c_str()), false);
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceIDProperty, id);
    record.AddProperty(kOrdinanceNameProperty, cJXString(name), false);
    // A percentage, read as its fraction.
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceChanceProperty, 100.0f);
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceMonthlyConstantProperty, constant);
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceMonthlyFactorProperty, factor);
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceIsIncomeProperty, constant > 0);
}

void FillOrdinance(cKZResExemplar& record)
{
    FillOrdinanceNumbers(record, "Ordinance: litter patrol", kOrdinanceID, kOrdinanceName,
                         kOrdinanceMonthlyConstantIncome, kOrdinanceMonthlyIncomeFactor);
    record.AddProperty(kOrdinanceDescriptionProperty,
                       cJXString("Volunteers pick up the litter in the streets for a small monthly fee."),
                       false);
}

bool WriteOrdinanceKinds(cPackageWriter& package)
{
    for (const OrdinanceKind& kind : kOrdinanceKinds)
        if (!package.Exemplar({cIKZResExemplar::kType, kOrdinanceExemplarGroup, kind.classID},
                              [&kind](cKZResExemplar& record)
                              {
                                  FillOrdinanceNumbers(record, std::string("Ordinance: ") + kind.name,
                                                       kind.classID, kind.name, kind.monthlyConstantIncome,
                                                       kind.monthlyIncomeFactor);
                              }))
            return false;
    return true;
}

void FillPollutionTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    AddFloats(record, 0x69501944, {kTrafficAirFactor});
    for (uint32 delta : {0x6A406201u, 0x8A40620Bu})
        cKZPropertyHelp::SetPropertyValue(holder, delta, kMaxPollutionDelta);
    for (uint32 threshold : {0x0913519Bu, 0xA91351A6u, 0x091351AEu})
        cKZPropertyHelp::SetPropertyValue(holder, threshold, kPollutedThreshold);
    // The power line tool reads its costs from the same exemplar.
    AddPowerLineTuning(record);
    // The garbage the trucks take towards the landfills.
    AddGarbageTransportTuning(record);
}
// By network type: road, rail, highway, street, pipe, power line, avenue,
// subway, light rail, monorail, one-way road, dirt road, ground highway.
using NetworkValues = std::vector<float>;

// Speeds in km/h of each travel type on each network type; 0 where it cannot
// go: walking, cars, buses, passenger trains, freight trucks, freight
// trains, subways, light rail, monorail.
const std::vector<NetworkValues> kSpeeds = {
    {5, 0, 0, 5, 0, 0, 5, 0, 0, 0, 5, 5, 0},
    {kCarSpeedOnRoads, 0, 100, 30, 0, 0, 60, 0, 0, 0, 50, 25, 90},
    {40, 0, 80, 25, 0, 0, 45, 0, 0, 0, 40, 20, 70},
    {0, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {45, 0, 90, 25, 0, 0, 50, 0, 0, 0, 45, 20, 80},
    {0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 70, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0},
};
// Trips a cell of each network type carries before it slows down.
const NetworkValues kCapacities = {600, 800, 2000, 200, 0, 0, 1200, 1500, 900, 2500, 700, 100, 1600};
// Monthly upkeep of a piece of each network type.
const NetworkValues kMaintenanceCosts = {1, 1.5f, 3, 0.5f, 0, 0, 2, 3, 2, 3, 1, 0.25f, 2.5f};
// Load (trips over capacity) against the share of the free speed kept.
const std::vector<float> kCongestionCurve = {0, 1, 0.5f, 1, 1, 0.6f, 2, 0.25f, 4, 0.1f};
// Minutes a trip pays to set out in each travel type, by travel strategy:
// the first favours transit, the second the car, the third weighs transit
// alike and asks a little more of the car. Walking pays to set out too, so
// that commuters of the last two take the car wherever the drive beats the
// walk by more than getting the car out costs; the first walk where there
// is no transit.
const std::vector<float> kTransitFirstStartingCosts = {0.5f, 8, 3, 3, 0, 0, 3, 3, 3};
const std::vector<float> kCarFirstStartingCosts = {0.5f, 0.5f, 6, 6, 0, 0, 6, 6, 6};
const std::vector<float> kEvenStartingCosts = {0.5f, 1, 4, 4, 0, 0, 4, 4, 4};
// Percent of the commuters of each wealth row following each strategy.
const std::vector<std::vector<uint8>> kTravelStrategies = {
    {34, 33, 33}, {50, 20, 30}, {30, 40, 30}, {15, 60, 25}};
// Fares per cell travelled, by travel type.
const std::vector<float> kIncomePerCell = {0, 0, 0.01f, 0.02f, 0, 0, 0.02f, 0.02f, 0.02f};
constexpr float kTrafficDecay = 0.75f;
constexpr float kFreightScalingFactor = 0.1f;
} // namespace

void FillTrafficTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    for (uint32 type = 0; type < kSpeeds.size(); ++type)
        AddFloats(record, cVQMTrafficSimulator::kPropMaximumSpeed + type, kSpeeds[type]);
    AddFloats(record, cVQMTrafficSimulator::kPropCapacity, kCapacities);
    AddFloats(record, cVQMTrafficSimulator::kPropNetworkMaintenanceCost, kMaintenanceCosts);
    AddFloats(record, cVQMTrafficSimulator::kPropCongestionToSpeedCurve, kCongestionCurve);
    AddFloats(record, cVQMTrafficSimulator::kPropStartingCostStrategy0, kTransitFirstStartingCosts);
    AddFloats(record, cVQMTrafficSimulator::kPropStartingCostStrategy1, kCarFirstStartingCosts);
    AddFloats(record, cVQMTrafficSimulator::kPropStartingCost, kEvenStartingCosts);
    AddFloats(record, cVQMTrafficSimulator::kPropIncomePerCell, kIncomePerCell);
    AddFloats(record, cVQMTrafficSimulator::kPropTrafficDecay, {kTrafficDecay});
    AddFloats(record, cVQMTrafficSimulator::kPropFreightScalingFactor, {kFreightScalingFactor});
    for (uint32 row = 0; row < kTravelStrategies.size(); ++row)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMTrafficSimulator::kPropTravelStrategies + row,
                                          kTravelStrategies[row]);
}

namespace
{
void FillBudgetTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMBudgetSimulator::kPropStartingFunds,
        std::vector<int64>(std::begin(kStartingFunds), std::end(kStartingFunds)));
    AddFloats(record, cVQMBudgetSimulator::kPropDefaultTaxRates,
              std::vector<float>(std::begin(kDefaultTaxRatePercent), std::end(kDefaultTaxRatePercent)));
    AddFloats(record, cVQMBudgetSimulator::kPropTaxScale,
              std::vector<float>(std::begin(kTaxScale), std::end(kTaxScale)));
    AddFloats(record, cVQMBudgetSimulator::kPropLandValueCurve,
              std::vector<float>(std::begin(kLandValueCurve), std::end(kLandValueCurve)));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropMinAllowableFunds,
                                      kMinAllowableFunds);
    for (size_t type = kFirstIndustrialTaxType; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropTaxTypeFactors[type],
                                          kIndustrialTaxTypeFactor);
}
// Percent of residents working by life expectancy: few in a short-lived city.
const std::vector<float> kWorkforceCurve = {0, 0, 40, 45, 70, 55, 100, 60, 200, 60};
// Capacity units per coverage step of each school and hospital type.
constexpr uint32 kCapacityDivisor = 100;
// The education and health departments' funding when a city makes them
// and the most they take, in percent: a new city's schools and hospitals
// work with all their desks and beds rather than with a quarter of them.
constexpr uint32 kEducationFundingProperty = 0x891894AD;
constexpr uint32 kHealthFundingProperty = 0xA9189479;
const std::vector<float> kServiceFundingPercent = {100, 120};

void FillResidentialTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    AddFloats(record, cVQMResidentialSimulator::kPropLifeExpectancyCurve,
              {0, kLifeExpectancyAtNoHealth, 200, kLifeExpectancyAtBestHealth});
    AddFloats(record, cVQMResidentialSimulator::kPropWorkforceCurve, kWorkforceCurve);
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMResidentialSimulator::kPropSchoolCapacityDivisors,
        std::vector<uint32>(cVQMResidentialSimulator::kSchoolTypeCount, kCapacityDivisor));
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMResidentialSimulator::kPropHospitalCapacityDivisors,
        std::vector<uint32>(cVQMResidentialSimulator::kHospitalTypeCount, kCapacityDivisor));
    AddFloats(record, kEducationFundingProperty, kServiceFundingPercent);
    AddFloats(record, kHealthFundingProperty, kServiceFundingPercent);
}
void FillLandValueTuning(cKZResExemplar& record)
{
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(),
                                      cVQMLandValueSimulator::kPropLandBaseValue,
                                      std::vector<uint8>{kLandBaseValue});
}
// Zones a player drags from one cell up to a large block, on ground up to
// about 30 degrees steep (metres of rise per cell width).
constexpr uint32 kMinZoneSide = 1;
constexpr uint32 kMaxZoneSide = 64;
constexpr float kMaxZoneSlope = 9.0f;
// What zoning a cell costs the player, so that zoning draws on the treasury.
constexpr int64 kZoningCostPerCell = 5;

static_assert(kZoneTypes == cIVQMZoneManager::kZoneTypeCount);

void FillZoneTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    const size_t zones = cIVQMZoneManager::kZoneTypeCount;
    cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kMinZoneSizeProperty,
                                      std::vector<uint32>(zones, kMinZoneSide));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kMaxZoneSizeProperty,
                                      std::vector<uint32>(zones, kMaxZoneSide));
    AddFloats(record, cVQMZoneManager::kMaxSlopeProperty, std::vector<float>(zones, kMaxZoneSlope));
    // Zoning back to no zone is dezoning, which stays free.
    std::vector<int64> zoningCosts(zones, kZoningCostPerCell);
    zoningCosts[cIVQMZoneManager::kUnzoned] = 0;
    cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kZoningCostProperty, zoningCosts);
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMZoneManager::kDragColorProperty,
        std::vector<uint32>(std::begin(kZoneDragColours), std::end(kZoneDragColours)));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kDisplayAlphaProperty, kZoneDisplayAlpha);
    std::vector<uint32> textures(zones);
    for (size_t zone = 0; zone < zones; ++zone)
        textures[zone] = kZoneTextureFirstInstance + uint32(zone);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kZoneTextureProperty, textures);
}
} // namespace

bool WriteSimulators(cPackageWriter& package, std::string& error)
{
    return (package.Exemplar({cIKZResExemplar::kType, kOrdinanceExemplarGroup, kOrdinanceClass},
                             FillOrdinance) &&
            WriteOrdinanceKinds(package) &&
            package.Exemplar({kPollutionTuningType, kPollutionTuningGroup, kPollutionTuningInstance},
                             FillPollutionTuning) &&
            package.Exemplar({kPollutionTuningType, kTrafficTuningGroup, kTrafficTuningInstance},
                             FillTrafficTuning) &&
            package.Exemplar({kPollutionTuningType, kTrafficTuningGroup, kBudgetTuningInstance},
                             FillBudgetTuning) &&
            package.Exemplar(
                {kPollutionTuningType, cVQMZoneManager::kTuningGroup, cVQMZoneManager::kTuningInstance},
                FillZoneTuning) &&
            WriteZoneMarkings(package) &&
            package.Exemplar({cVQMResidentialSimulator::kTuningType, cVQMResidentialSimulator::kTuningGroup,
                              cVQMResidentialSimulator::kTuningInstance},
                             FillResidentialTuning) &&
            package.Exemplar({cVQMLandValueSimulator::kTuningType, cVQMLandValueSimulator::kTuningGroup,
                              cVQMLandValueSimulator::kTuningInstance},
                             FillLandValueTuning)) ||
           (error = "cannot write the simulators' exemplars", false);
}
} // namespace GameDataFolder
