/*
 * Turns a developer's thresholds and response curves, together with the grid values of one cell,
 * into ratings with priorities. OpinionOf and ReadingsAt gather the two sides, and the constructor
 * copies them, so the ratings themselves ask no simulator. A plain factor sends one reading
 * through its curve and has Rate compare the output with the factor's low and high. Pollution adds
 * up three curves first, and traffic also looks at the slope of its curve.
 */
#include "VQM000App/CityView/QueryTips/cVQMQuerySubjectiveRatings.h"

#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

namespace
{
// Converts whatever number type a grid holds to float, so that grids of different types can fill
// the same Readings.
template <class T> float QueryTipsCellValue(cIVQMSimGrid<T>* grid, int x, int z)
{
    return grid ? float(grid->GetCellValue(x, z)) : 0.0f;
}

constexpr uint8 kQueryTipsNoTripLength = 255;
} // namespace

cVQMQuerySubjectiveRatings::Opinion cVQMQuerySubjectiveRatings::OpinionOf(cIVQMGrowthDeveloper* developer)
{
    Opinion opinion;
    if (!developer)
        return opinion;
    for (int factor = 0; factor < kFactorCount; ++factor)
        developer->GetSubjectiveThresholds(factor, opinion.low[size_t(factor)], opinion.high[size_t(factor)]);
    // Thresholds come through the interface, but the curves need the concrete class. When the cast
    // fails the curves stay null, and each rating then comes out as 1.
    if (const auto* growth = dynamic_cast<const cVQMGrowthDeveloper*>(developer))
        for (size_t curve = 0; curve < opinion.curves.size(); ++curve)
            opinion.curves[curve] = growth->GetCurve(Curve(curve));
    return opinion;
}

cVQMQuerySubjectiveRatings::Readings cVQMQuerySubjectiveRatings::ReadingsAt(int x, int z)
{
    Readings readings;
    if (cIVQMPollutionSimulator* pollution = WL::spPollutionSim)
        for (uint32 kind = 0; kind < readings.pollution.size(); ++kind)
            readings.pollution[kind] = QueryTipsCellValue(pollution->GetPollutionGrid(kind), x, z);
    if (cIVQMResidentialSimulator* residential = WL::spResidentialSim)
    {
        readings.schoolGrade = QueryTipsCellValue(residential->GetSchoolAverageGradeMap(), x, z);
        readings.hospitalGrade = QueryTipsCellValue(residential->GetHospitalAverageGradeMap(), x, z);
    }
    if (cIVQMCrimeSimulator* crime = WL::spCrimeSim)
        readings.crime = QueryTipsCellValue(crime->GetCrimeGrid(), x, z);
    if (cIVQMTrafficSimulator* traffic = WL::spTrafficSim)
    {
        readings.tripLength = QueryTipsCellValue(traffic->GetTripLengthMap(), x, z);
        readings.commercialTraffic = QueryTipsCellValue(traffic->GetCommercialTrafficMap(), x, z);
    }
    return readings;
}

// The curves inside the opinion remain plain pointers after the copy, so they must outlive this
// object.
cVQMQuerySubjectiveRatings::cVQMQuerySubjectiveRatings(const Opinion& opinion, const Readings& readings)
    : mOpinion(opinion), mReadings(readings)
{
}

// The value rated is a curve's output, not the raw reading. With low -20 and high 20, an output of
// -30 gives priority 30 and rates 0 if more is better, else 2. An output of 20 already counts as
// high: priority 10, rating 2 or 0. Outputs from -20 to 19 rate 1 with priority 0. A low output
// thus weighs twice as much as a high one of the same size.
int32 cVQMQuerySubjectiveRatings::Rate(Factor factor, int32 v, bool moreIsBetter, int32& priority) const
{
    if (v < mOpinion.low[size_t(factor)])
    {
        priority = -v;
        return moreIsBetter ? 0 : 2;
    }
    if (v < mOpinion.high[size_t(factor)])
    {
        priority = 0;
        return 1;
    }
    priority = v / 2;
    return moreIsBetter ? 2 : 0;
}

int32 cVQMQuerySubjectiveRatings::RateThroughCurve(Factor factor, Curve curve, float value, bool moreIsBetter,
                                                   int32& priority) const
{
    const cVQMResponseCurve* response = mOpinion.curves[curve];
    if (!response)
    {
        priority = 0;
        return 1;
    }
    // The cast drops the fraction before the comparison: an output of -20.9 becomes -20 and is not
    // below a low of -20.
    return Rate(factor, int32(response->GetOutputValue(value)), moreIsBetter, priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectivePollution(int32& priority) const
{
    // Kind 2 is left out because GetSubjectiveGarbage rates it by itself.
    static constexpr std::array<std::pair<Curve, size_t>, 3> kTerms = {
        {{cVQMGrowthDeveloper::kCurvePollution0, 0},
         {cVQMGrowthDeveloper::kCurvePollution1, 1},
         {cVQMGrowthDeveloper::kCurvePollution3, 3}}};
    int32 sum = 0;
    bool anyCurve = false;
    for (const auto& [curve, kind] : kTerms)
        if (const cVQMResponseCurve* response = mOpinion.curves[curve])
        {
            anyCurve = true;
            // The sum is cut to a whole number after each term, so outputs of 1.6 and 1.6 give 1
            // and then 2, not 3. Adding in float and cutting once could move a cell across a
            // threshold.
            sum = int32(float(sum) + response->GetOutputValue(mReadings.pollution[kind]));
        }
    // Without this test, a sum of 0 from no curves at all would be rated as if it were a real
    // output.
    if (!anyCurve)
    {
        priority = 0;
        return 1;
    }
    return Rate(kPollution, sum, false, priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectiveGarbage(int32& priority) const
{
    return RateThroughCurve(kGarbage, cVQMGrowthDeveloper::kCurvePollution2, mReadings.pollution[2], false,
                            priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectiveSchoolGrade(int32& priority) const
{
    return RateThroughCurve(kSchool, cVQMGrowthDeveloper::kCurveSchool, mReadings.schoolGrade, true,
                            priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectiveHospitalGrade(int32& priority) const
{
    return RateThroughCurve(kHospital, cVQMGrowthDeveloper::kCurveHospital, mReadings.hospitalGrade, true,
                            priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectiveCrimeLevel(int32& priority) const
{
    return RateThroughCurve(kCrime, cVQMGrowthDeveloper::kCurveCrime, mReadings.crime, false, priority);
}

int32 cVQMQuerySubjectiveRatings::GetSubjectiveTripLength(int32& priority) const
{
    // No trips recorded reads as the longest trip.
    const float length = mReadings.tripLength == 0.0f ? float(kQueryTipsNoTripLength) : mReadings.tripLength;
    // ReadingsAt also gives 0 when the simulator or its map is missing, so such a cell is rated as
    // 255 too.
    return RateThroughCurve(kTripLength, cVQMGrowthDeveloper::kCurveTripLength, length, false, priority);
}

// Does not go through Rate: it compares the uncut output and needs a second point on the curve.
// Since a rating of 1 writes no priority, the caller must set one beforehand.
int32 cVQMQuerySubjectiveRatings::GetSubjectiveTrafficLevel(int32& priority) const
{
    const cVQMResponseCurve* response = mOpinion.curves[cVQMGrowthDeveloper::kCurveTraffic];
    if (!response)
        return 1;
    const float t = mReadings.commercialTraffic;
    const float g = response->GetOutputValue(t);
    // One unit more traffic gives the slope at this reading.
    const float next = response->GetOutputValue(t + 1.0f);
    // The curve's slope says whether more traffic would help or hurt.
    if (float(mOpinion.low[kTraffic]) > g)
    {
        priority = int32(-g);
        // With low -20, an output of -30 and a next one of -32, the curve falls: rating 2,
        // priority 30. If the next were -28 or also -30, the rating would be 0.
        return g > next ? 2 : 0;
    }
    if (g >= float(mOpinion.high[kTraffic]))
    {
        priority = int32(0.5f * g);
        // Here a flat curve counts as rising and rates 2, while below low a flat curve rates 0. An
        // output of 40 followed by 41 rates 2 with priority 20.
        return g <= next ? 2 : 0;
    }
    return 1;
}
