// The weather's calendar: the catch-up, the monthly, weekly and daily steps,
// the season's ambient values and the cells' temperature.
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Weather/VQMMakeWaterAreaList.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

namespace
{
constexpr float kKelvin = 273.0f;
// The bounds decide how a temperature fits a byte: 45 less -15 is 60 degrees, times 4.25 is 255.
// Widening either one without changing kTemperatureSteps would overflow the map's cells.
constexpr float kLowestTemperature = -15.0f;
constexpr float kHighestTemperature = 45.0f;
// 255 steps over the 60 degrees from the lowest to the highest.
constexpr float kTemperatureSteps = 4.25f;
constexpr double kMonthAngle = 2.0 * std::numbers::pi / 12.0;
// The cosine in GetNewCurrentAmbientValues peaks in this month and bottoms out six months later,
// so month 2 is the coldest.
constexpr int32 kWarmestSeasonMonth = 8;
constexpr int32 kWettestSeasonMonth = 1;
constexpr double kLowestWindSpeed = 2.0;
constexpr double kHighestWindSpeed = 4.0;
constexpr double kDaysOfWindTransition = 30.0;
// The smallest and the longer side of a water area, in cells.
constexpr uint32 kWaterAreaSide = 3;
constexpr uint32 kWaterAreaLongSide = 5;
// A deviation tuned wide enough to stall the draw falls back to none.
constexpr int kWindDeviationTries = 1000;

// A loaded record may hold factors whose products leave the range of a
// float; the weather keeps the nearest finite value, as its record must.
float FiniteFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    // NaN is tested first because clamp would hand it through. The clamp comes before the cast
    // because converting a double outside a float's range is undefined.
    return std::isnan(value) ? 0.0f : float(std::clamp(value, -kLargest, kLargest));
}
} // namespace

// Passing January makes the sea search run whatever the date is, while the ambient values still
// follow the clock's season month. Each round of the loop also rebuilds the moisture map, and it
// ends only if mnCellsPerWeek is above zero.
void cVQMWeatherSimulator::DoCompleteSimulation()
{
    DoMonthlySimulation(1, 0);
    // A map without cells has no pass to end.
    if (mnCellCountX <= 0 || mnCellCountZ <= 0)
        return;
    while (!DoWeeklySimulation())
    {
    }
}

// The month passed in decides only whether the sea is searched for; temperature, humidity and wind
// use the season month, which depends on the hemisphere. The year is ignored.
void cVQMWeatherSimulator::DoMonthlySimulation(int32 month, int32)
{
    if (month == 1 && mpTerrain)
        FindSeaModeration();
    GetNewCurrentAmbientValues(GetCurrentSeasonMonth());
    const int32 season = GetCurrentSeason();
    if (season == mnCurrentSeason)
        return;
    mnCurrentSeason = season;
    // A new season puts the wind back to its tuned base. In the transition month DoDailySimulation
    // then overwrites both values.
    mfWindSpeed = mfBaseWindSpeed;
    mWindDirection = mBaseWindDirection;
    PostMessageServerMessage(kMsgSeasonChanged, this, uint32(season), 0);
}

// The order matters: the list is built, inland water is dropped from it, and only what remains
// marks cells as moderated. Marking before the removal would let lakes temper the climate.
void cVQMWeatherSimulator::FindSeaModeration()
{
    VQMMakeWaterAreaList(mpTerrain, mWaterAreas, kWaterAreaSide, kWaterAreaLongSide, uint32(mnCellCountX),
                         uint32(mnCellCountZ), uint32(VQMSimNumbers::Truncate<int32>(mfCellWidthX)),
                         uint32(VQMSimNumbers::Truncate<int32>(mfCellWidthZ)), nullptr);
    RemoveWaterThatIsNotAtCityEdge(mWaterAreas);
    CalculateSeaTemperatureModeration(mWaterAreas, mSeaModeratedCells);
}

void cVQMWeatherSimulator::GetNewCurrentAmbientValues(int32 seasonMonth)
{
    // The mean is scaled by 1 plus seasonality times swing times the cosine. With a mean of 20, a
    // seasonality of 1 and a swing of 0.5, month 8 gives 30, month 11 gives 20 and month 2 gives
    // 10.
    mfCurrentTemperature = FiniteFloat((double(mfTemperatureSeasonality) * mfTemperatureSwing *
                                            std::cos((seasonMonth - kWarmestSeasonMonth) * kMonthAngle) +
                                        1.0) *
                                       mfMeanTemperature);
    mfCurrentHumidity = FiniteFloat((double(mfHumiditySeasonality) * mfHumiditySwing *
                                         std::cos((seasonMonth - kWettestSeasonMonth) * kMonthAngle) +
                                     1.0) *
                                    mfBaseHumidity);
    // The old target must become the start before a new one is drawn, so that the daily blend sets
    // out from where the last one was heading.
    mfStartWindSpeed = mfTargetWindSpeed;
    mStartWindDirection = mTargetWindDirection;
    mfTargetWindSpeed = float(mRandom.RandomDoubleRangeUniform(kLowestWindSpeed, kHighestWindSpeed));
    mTargetWindDirection = DeviatedWindDirection(PrevailingWindDirection());
    // DoDailySimulation moves the wind only while the date's season month equals this one.
    mnWindMonth = seasonMonth;
}

cVQMWeatherSimulator::tVector cVQMWeatherSimulator::PrevailingWindDirection() const
{
    // (water cells along the edge, direction x, direction z); the wind
    // blows from the water onto the land.
    std::array<std::tuple<uint32, int, int>, 4> edges = {std::tuple{0u, 1, 0}, std::tuple{0u, 0, 1},
                                                         std::tuple{0u, -1, 0}, std::tuple{0u, 0, -1}};
    if (mpTerrain)
    {
        const uint32 countX = mpTerrain->CellCountX(), countZ = mpTerrain->CellCountZ();
        for (uint32 z = 0; z < countZ; ++z)
        {
            // A water cell adds one to its edge. A corner cell counts for both edges that meet
            // there.
            std::get<0>(edges[0]) += mpTerrain->CellHasWater(0, z);
            std::get<0>(edges[2]) += mpTerrain->CellHasWater(countX - 1, z);
        }
        for (uint32 x = 0; x < countX; ++x)
        {
            std::get<0>(edges[1]) += mpTerrain->CellHasWater(x, 0);
            std::get<0>(edges[3]) += mpTerrain->CellHasWater(x, countZ - 1);
        }
    }
    // Tuples compare by count, then x, then z, so ties are settled by direction. With no water or
    // no terrain all counts are 0 and the wind blows toward positive x.
    const auto& [count, dx, dz] = *std::max_element(edges.begin(), edges.end());
    return {float(dx), float(dz)};
}

// The Gaussian draw is used as the sine of the turning angle, and the cosine is taken as positive,
// so the wind turns at most 90 degrees either way and keeps its length. A sine of 0.6 turns (1, 0)
// into (0.8, 0.6).
cVQMWeatherSimulator::tVector cVQMWeatherSimulator::DeviatedWindDirection(const tVector& prevailing)
{
    double sine = 0.0;
    for (int tries = 0; tries < kWindDeviationTries; ++tries)
    {
        const double drawn = mRandom.RandomDoubleGaussian() * mfWindDeviation;
        // Draws beyond 1 are not sines and are drawn again. NaN fails this test too and ends as no
        // deviation.
        if (std::fabs(drawn) <= 1.0)
        {
            sine = drawn;
            break;
        }
    }
    const double cosine = std::sqrt(1.0 - sine * sine);
    return {float(prevailing.x * cosine - prevailing.z * sine),
            float(prevailing.z * cosine + prevailing.x * sine)};
}

void cVQMWeatherSimulator::DoDailySimulation(uint32 dayNumber)
{
    cJXDate date;
    date.Set(dayNumber);
    // Season months, so that the wind moves in either hemisphere.
    if (SeasonMonthOf(int32(date.Month())) != mnWindMonth)
        return;
    // Day 1 gives 0, day 16 gives 0.5 and day 31 gives 1, so a shorter month stops a little before
    // the target.
    const double t = (date.DayOfMonth() - 1) / kDaysOfWindTransition;
    const double vx =
        (1.0 - t) * mfStartWindSpeed * mStartWindDirection.x + t * mfTargetWindSpeed * mTargetWindDirection.x;
    const double vz =
        (1.0 - t) * mfStartWindSpeed * mStartWindDirection.z + t * mfTargetWindSpeed * mTargetWindDirection.z;
    const double length = std::sqrt(vx * vx + vz * vz);
    // Opposite winds can cancel to a zero vector, which is kept as it is rather than divided by
    // its length.
    mWindDirection =
        length > 0.0 ? tVector{float(vx / length), float(vz / length)} : tVector{float(vx), float(vz)};
    // The speed is blended on its own, not taken from the vector's length. Two opposite winds of
    // speed 3 still give 3 halfway, where the vector's length is 0.
    mfWindSpeed = FiniteFloat(mfStartWindSpeed + (double(mfTargetWindSpeed) - mfStartWindSpeed) * t);
}

// The end of a pass shows only when the walk is asked for a cell beyond its last. If a fresh walk
// gives 100 cells at 25 a week, the fifth call returns true, and that call goes on with the next
// pass to fill its share.
bool cVQMWeatherSimulator::DoWeeklySimulation()
{
    bool passEnded = false;
    for (int32 step = 0; step < mnCellsPerWeek; ++step)
    {
        int32 x = 0, z = 0;
        if (!mTemperatureWalk.Next(x, z))
        {
            mTemperatureWalk.Reset(true);
            PostMessageServerMessage(kMsgTemperaturePassDone, this, 0, 0);
            passEnded = true;
            // A walk without cells has nothing more to give.
            if (!mTemperatureWalk.Next(x, z))
                break;
        }
        SimulateCellTemperature(x, z);
    }
    // The moisture follows the terrain; without one it stands.
    if (mpTerrain)
        SimulateMoisture({0, 0, mnCellCountX, mnCellCountZ});
    return passEnded;
}

void cVQMWeatherSimulator::SimulateCellTemperature(int32 x, int32 z)
{
    float kelvin = mfCurrentTemperature + kKelvin;
    // Moderation pulls the cell toward the yearly mean: at a mean of 15, a current 25 and a factor
    // of 0.5 the cell gets 20. A cell outside the bit map counts as unmoderated.
    if (x >= 0 && z >= 0 && size_t(x) < mSeaModeratedCells.size() &&
        size_t(z) < mSeaModeratedCells[size_t(x)].size() && mSeaModeratedCells[size_t(x)][size_t(z)])
        kelvin += (mfMeanTemperature - mfCurrentTemperature) * mfSeaModeration;
    const float altitude = mpTerrain ? mpTerrain->GetAltitudeAtVertex(x, z) : 0.0f;
    kelvin -= altitude * mfLapseRate + GetWindAtCell(x, z, nullptr) * mfWindChill;
    // NaN from a damaged tuning is the coldest.
    float celsius = kelvin - kKelvin;
    celsius = std::isnan(celsius) ? kLowestTemperature
                                  : std::clamp(celsius, kLowestTemperature, kHighestTemperature);
    // The byte holds steps above the lowest temperature: 20 degrees is 35 above it, times 4.25 is
    // 148.75, stored as 149.
    WriteTemperatureValue(x, z, int32(std::nearbyint((celsius - kLowestTemperature) * kTemperatureSteps)));
}

// With no radius the value replaces the cell; with one it is averaged into a square around it, so
// a cell is also changed by its neighbours' turns. The value must already lie in 0 to 255.
void cVQMWeatherSimulator::WriteTemperatureValue(int32 x, int32 z, int32 value)
{
    const auto inMap = [this](int64 i, int64 j)
    {
        return i >= 0 && j >= 0 && i < int64(mTemperatureMap.size()) &&
               j < int64(mTemperatureMap[size_t(i)].size());
    };
    if (mnTemperatureRadius <= 0)
    {
        if (inMap(x, z))
            mTemperatureMap[size_t(x)][size_t(z)] = uint8(value);
        return;
    }
    // 64-bit arithmetic keeps a very large tuned radius from overflowing the sums below.
    const int64 r = mnTemperatureRadius;
    // The square is half open, from x - r up to but not including x + r. A radius of 1 touches x -
    // 1 and x, and the same along z, four cells in all.
    for (int64 i = std::max<int64>(x - r, 0); i < int64(x) + r && i < int64(mTemperatureMap.size()); ++i)
        for (int64 j = std::max<int64>(z - r, 0); j < int64(z) + r; ++j)
        {
            if (!inMap(i, j))
                break;
            uint8& cell = mTemperatureMap[size_t(i)][size_t(j)];
            // Integer halving drops the fraction: 100 and 149 give 124. Approached from below, a
            // cell settles one short of a steady value, as 148 and 149 give 148.
            cell = uint8((cell + value) / 2);
        }
}
