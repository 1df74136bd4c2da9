/*
 * Works out the monthly tax of the city and keeps the rates and tuning behind it. ComputeTax walks
 * the lots, AssessLot gives each a tax type and an assessed value, and TaxOn turns that value into
 * money with the type's rate and the difficulty's scale. The assessed values stay in mTaxTypes, so
 * the income of one type can be asked for later without another walk. Rates are also written to
 * the history once per daily simulation.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNoTax = -1;
constexpr int kPurposeCount = 9;
constexpr int kWealthCount = 4;

// A building's tax type by its purpose (rows) and the wealth of its lot's
// occupants (columns: none, low, medium, high); kNoTax pays nothing.
constexpr int16 kTaxTypeByPurposeAndWealth[kPurposeCount][kWealthCount] = {
    {kNoTax, kNoTax, kNoTax, kNoTax}, // none
    {kNoTax, 0, 1, 2},                // residential
    {kNoTax, 3, 4, 5},                // commercial services
    {kNoTax, kNoTax, 6, 7},           // commercial office
    {kNoTax, 3, 4, 5},
    {kNoTax, 8, 8, 8},    // agriculture
    {kNoTax, 9, 9, 9},    // dirty industry
    {kNoTax, 10, 10, 10}, // manufacturing
    {kNoTax, 11, 11, 11}, // high-tech industry
};

// Purposes and wealths outside the table come from damaged data: they pay
// nothing rather than reading past it.
int TaxTypeFor(int32 purpose, int32 wealth)
{
    // Example: purpose 2 with wealth 3 gives type 5, while purpose 3 with wealth 1 gives kNoTax.
    // Column 0 is kNoTax in every row, so occupants without a wealth never pay.
    if (purpose < 0 || purpose >= kPurposeCount || wealth < 0 || wealth >= kWealthCount)
        return kNoTax;
    return kTaxTypeByPurposeAndWealth[purpose][wealth];
}

int64 BuildingValue(cIVQMBuildingOccupant& building)
{
    // Stays 0 when the building has no occupant face or property holder, so such a lot is assessed
    // on its land alone.
    int64 value = 0;
    cIVQMOccupant* occupant = building.AsOccupant();
    if (const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, cVQMBudgetSimulator::kPropBuildingValue, value);
    return value;
}

// A building that houses or employs nobody yields no tax, whatever it is
// worth.
bool HasOccupants(const cIVQMLot& lot)
{
    for (const cIVQMLot::PopulationGroup& group : lot.GetPopulations())
        for (const auto& [type, population] : group)
            if (population > 0)
                return true;
    return false;
}

// Spans the whole range of the 8-bit land value, from 0 worth 0 to 255 worth 10 for each unit of
// lot area.
const std::vector<VQMPoint<float>> kDefaultLandValueCurve = {{0.0f, 0.0f}, {255.0f, 10.0f}};
} // namespace

void cVQMBudgetSimulator::SetTaxTuningDefaults()
{
    // Factors of 1 leave an assessed value unchanged. The three mismatch entries cover wealth
    // differences of 0, 1 and 2.
    mfTaxTypeFactor.fill(1.0f);
    mWealthMismatchFactors.assign(3, 1.0f);
    mLandValueCurve.SetResponseCurveData(kDefaultLandValueCurve);
}

// The tuning must not be null. The curve is filled in a temporary first, so a failed read cannot
// damage the one in use.
void cVQMBudgetSimulator::ReadTaxTuning(const cIKZPropertyHolder* tuning)
{
    for (size_t type = 0; type < kTaxTypeCount; ++type)
        cKZPropertyHelp::GetPropertyValue(tuning, kPropTaxTypeFactors[type], mfTaxTypeFactor[type]);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropWealthMismatchFactors, mWealthMismatchFactors);
    // A property without a single point keeps the default curve.
    if (cVQMResponseCurve curve; curve.SetResponseCurveData(tuning->GetProperty(kPropLandValueCurve)))
        mLandValueCurve = curve;
}

float cVQMBudgetSimulator::TaxScale() const
{
    // This test has to come first: for an empty list the upper bound below would be -1, under the
    // lower bound, which std::clamp does not allow. A scale of 0 means no tax at all.
    if (mTaxScale.empty())
        return 0.0f;
    // A difficulty outside the list takes the nearest entry: with three scales, 5 reads index 2
    // and -1 reads index 0.
    return mTaxScale[size_t(std::clamp<int32>(Difficulty(), 0, int32(mTaxScale.size()) - 1))];
}

float cVQMBudgetSimulator::TaxOn(int64 assessed, int taxType) const
{
    // The type is not checked here, so callers pass one in range. An assessed value of 120000 at
    // rate 9 and scale 1 gives 900. Float holds every whole number only up to 16,777,216; larger
    // values are rounded.
    return float(assessed) * (mTaxTypes[size_t(taxType)].mfRate * TaxScale()) / 1200.0f;
}

int64 cVQMBudgetSimulator::GetTaxIncome()
{
    // A stored figure for the finished month, unlike the overload below.
    return mnLastMonthTaxIncome;
}

int64 cVQMBudgetSimulator::GetTaxIncome(int taxType)
{
    if (taxType < 0 || taxType >= kTaxTypeCount)
        return 0;
    // Combines the value from the latest ComputeTax with the present rate, so a changed rate shows
    // at once, before the next walk over the lots.
    return VQMTruncateToInt64(TaxOn(mTaxTypes[size_t(taxType)].mnAssessedValue, taxType));
}

float cVQMBudgetSimulator::GetTaxRate(int taxType)
{
    return taxType >= 0 && taxType < kTaxTypeCount ? mTaxTypes[size_t(taxType)].mfRate : 0.0f;
}

void cVQMBudgetSimulator::SetTaxRate(int taxType, float percent)
{
    // A rate that is no number would make every later tax of its type one.
    if (taxType >= 0 && taxType < kTaxTypeCount && std::isfinite(percent))
        mTaxTypes[size_t(taxType)].mfRate = percent;
}

int64 cVQMBudgetSimulator::GetWeightedAssessedTaxValue(int taxType)
{
    return taxType >= 0 && taxType < kTaxTypeCount ? mTaxTypes[size_t(taxType)].mnAssessedValue : 0;
}

// The index is the building's wealth less that of its occupants: a building of 3 with occupants of
// 1 reads entry 2. Occupants richer than the building give a negative index and the neutral factor
// 1.
float cVQMBudgetSimulator::WealthMismatchFactor(int64 index) const
{
    // Tuning may list fewer differences than buildings show.
    if (index < 0 || index >= int64(mWealthMismatchFactors.size()))
        return 1.0f;
    return mWealthMismatchFactors[size_t(index)];
}

int64 cVQMBudgetSimulator::LandPart(cIVQMLot& lot) const
{
    int x = 0, z = 0;
    lot.GetLocation(x, z);
    uint8 width = 0, depth = 0;
    lot.GetSize(width, depth);
    const uint8 landValue = mpLandValueSimulator ? mpLandValueSimulator->GetLandValue(x, z) : 0;
    // With the default curve, land value 255 on a 2 by 3 lot gives 10 * 2 * 3 = 60. The land value
    // is sampled at the lot's location alone.
    const float part = mLandValueCurve.GetOutputValue(float(landValue)) * float(width) * float(depth);
    return VQMTruncateToInt64(std::nearbyint(part));
}

// The outputs count only after true: on false, taxType may hold kNoTax, which is -1 and must not
// be used as an index.
bool cVQMBudgetSimulator::AssessLot(cIVQMLot& lot, int& taxType, int64& assessed) const
{
    cIVQMBuildingOccupant* building = lot.GetBuilding();
    if (!building || !lot.IsInLivableState() || !HasOccupants(lot))
        return false;
    const cIVQMBuildingOccupant::BuildingProfile& profile = building->GetBuildingProfile();
    const int32 wealth = lot.GetOccupantWealth();
    taxType = TaxTypeFor(profile.mPurpose, wealth);
    if (taxType == kNoTax)
        return false;
    const int64 value = VQMAddMoney(LandPart(lot), BuildingValue(*building));
    // Land 60 and building 940 make 1000; a type factor of 1 and a mismatch factor of 0.5 assess
    // it at 500. Widening to int64 lets the wealth difference go negative without wrapping.
    assessed = VQMTruncateToInt64(float(value) * mfTaxTypeFactor[size_t(taxType)] *
                                  WealthMismatchFactor(int64(profile.mWealth) - wealth));
    return true;
}

int64 cVQMBudgetSimulator::ComputeTax()
{
    // The loop below adds to these values, so without the reset a second call would count every
    // lot twice.
    for (TaxTypeInfo& info : mTaxTypes)
        info.mnAssessedValue = 0;
    std::array<double, kTaxTypeCount> taxByType{};
    double total = 0.0;

    cIVQMLotManager* lots = WL::spLotManager;
    if (cVQMSafeListIterator<cIVQMLot*>* iterator = lots ? lots->GetSafeLotIterator() : nullptr)
    {
        cIVQMLot* lot = nullptr;
        int taxType = 0;
        int64 assessed = 0;
        while (iterator->GetNext(lot))
        {
            if (!lot || !AssessLot(*lot, taxType, assessed))
                continue;
            TaxTypeInfo& info = mTaxTypes[size_t(taxType)];
            info.mnAssessedValue = VQMAddMoney(info.mnAssessedValue, assessed);
            const double tax = TaxOn(assessed, taxType);
            taxByType[size_t(taxType)] += tax;
            total += tax;
        }
        // The loop skips lots with continue and has no early exit, so the iterator is always
        // released here.
        iterator->Release();
    }

    for (size_t type = 0; type < kTaxTypeCount; ++type)
        mTaxTypes[type].mnMonthlyTax = VQMTruncateToInt64(taxByType[type]);
    // Truncated once from its own sum, so it can exceed the types' total: two types at 0.6 each
    // store 0 and 0, while the total is 1.
    return VQMTruncateToInt64(total);
}

void cVQMBudgetSimulator::DoDailySimulation()
{
    for (uint32 type = 0; type < kTaxTypeCount; ++type)
    {
        // History keeps tenths of a percent as whole numbers: 8.5 is recorded as 85. The bound
        // below stays under the int32 limit, beyond which the cast would be undefined.
        const float scaled = std::nearbyint(mTaxTypes[type].mfRate * 10.0f);
        // A rate from a damaged save may be no number or out of range.
        if (std::isfinite(scaled) && std::fabs(scaled) < 2.0e9f)
            RecordHistory(kHistoryTaxRateFirst + type, int32(scaled));
    }
}
