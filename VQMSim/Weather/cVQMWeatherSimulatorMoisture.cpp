// The ground's moisture: the fixed base of each cell, and the weekly map
// from the terrain's shape, its water, the season's humidity and the wind.
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32 kMoistureStep = 10;
// A manual value of 200 becomes 255, the top of the byte; larger ones saturate there.
constexpr float kManualMoistureScale = 1.275f;

// Working maps over the whole weather map, [x][z] flattened.
template <class T> class cWeatherWorkMap
{
public:
    cWeatherWorkMap(int32 countX, int32 countZ)
        : mCountZ(countZ), mValues(size_t(countX) * size_t(countZ), T())
    {
    }
    // There is no bounds check. Cells of one x lie next to each other along z, which lets
    // SimulateMoisture have a whole run of altitudes written through the address of its first
    // cell.
    T& operator()(int32 x, int32 z) { return mValues[size_t(x) * size_t(mCountZ) + size_t(z)]; }

private:
    int32 mCountZ;
    std::vector<T> mValues;
};

// A cell index beyond the map's edge mirrored about the edge cell.
int32 MirroredWeatherCell(int32 i, int32 count)
{
    // On a side of 10 cells, -2 becomes 2 and 11 becomes 7.
    if (i < 0)
        i = -i;
    else if (i >= count)
        i = 2 * (count - 1) - i;
    // On sides of one or two cells the mirrored index can fall outside again, as 3 on a side of 2
    // gives -1, so it is clamped as well.
    return std::clamp(i, 0, count - 1);
}

uint8 ClampedMoisture(float value)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined, so it
    // becomes 0 first.
    return std::isnan(value) ? 0 : uint8(std::clamp(std::nearbyint(value), 0.0f, 255.0f));
}

// A rectangle of cells grown on every side and clamped to the map.
VQMRect<int> GrownWeatherRect(const VQMRect<int>& r, int by, int countX, int countZ)
{
    return {std::clamp(r.x1 - by, 0, countX), std::clamp(r.z1 - by, 0, countZ),
            std::clamp(r.x2 + by, 0, countX), std::clamp(r.z2 + by, 0, countZ)};
}

// The five-tap blur of one line of the map, the source read through at.
template <class tAt> int32 BlurredWeatherLine(int32 i, int32 count, tAt at)
{
    // The weights 1, 4, 6, 4, 1 add up to 16. The index i itself must lie on the map; its
    // neighbours may not.
    const int32 sum = at(MirroredWeatherCell(i - 2, count)) + 4 * at(MirroredWeatherCell(i - 1, count)) +
                      6 * at(i) + 4 * at(MirroredWeatherCell(i + 1, count)) +
                      at(MirroredWeatherCell(i + 2, count));
    // Adding 8 rounds to the nearest. A line of 255 gives 4088 / 16 = 255, so the result still
    // fits a byte.
    return (sum + 8) / 16;
}
} // namespace

// A bounded random walk runs along z and is averaged with the neighbour at x - 1, so nearby cells
// get similar values. With 90 at that neighbour and 70 carried along, the average is 80 and the
// next step lands between 70 and 90. The map must already have the city's size.
void cVQMWeatherSimulator::GenerateMoistureVariation()
{
    // The region's own range would come first; a city outside one, as every
    // city is until regions give theirs, uses the default.
    const int32 low = kLowBaseMoisture, high = kHighBaseMoisture;
    int32 a = (low + high) / 2;
    for (int32 x = 0; x < mnCellCountX; ++x)
        for (int32 z = 0; z < mnCellCountZ; ++z)
        {
            if (x > 0)
                a = (mMoistureVariation[size_t(x - 1)][size_t(z)] + a) / 2;
            a = std::clamp(a + mRandom.RandomSint32RangeGaussianFast(-kMoistureStep, kMoistureStep), low,
                           high);
            mMoistureVariation[size_t(x)][size_t(z)] = uint8(a);
        }
}

// Altitudes are smoothed to find ridges and valleys, each land cell adds humidity to its fixed
// base, and the sum is blurred into the moisture map. An empty rectangle, no terrain or a map of
// another width changes nothing and posts nothing.
void cVQMWeatherSimulator::SimulateMoisture(const VQMRect<int>& cells)
{
    const int32 countX = mnCellCountX, countZ = mnCellCountZ;
    const VQMRect<int> rect = GrownWeatherRect(cells, 0, countX, countZ);
    if (!mpTerrain || rect.x1 >= rect.x2 || rect.z1 >= rect.z2 || int32(mMoistureMap.size()) != countX)
        return;
    // Each margin feeds the next step: the blur reads 2 cells past the rectangle, the curvature 1
    // past those, and the smoothing 1 more. Smaller margins would read zeros from the working maps
    // and leave seams around a partial update.
    const VQMRect<int> r4 = GrownWeatherRect(rect, 4, countX, countZ),
                       r3 = GrownWeatherRect(rect, 3, countX, countZ),
                       r2 = GrownWeatherRect(rect, 2, countX, countZ);
    cWeatherWorkMap<float> altitude(countX, countZ), smoothed(countX, countZ);
    cWeatherWorkMap<int32> wet(countX, countZ);
    // One call fetches one run along z. The end handed over is inclusive, hence r4.z2 - 1.
    for (int32 x = r4.x1; x < r4.x2; ++x)
        mpTerrain->GetAltitudes({x, r4.z1, x, r4.z2 - 1}, &altitude(x, r4.z1), 1, 1);
    for (int32 x = r2.x1; x < r2.x2; ++x)
        for (int32 z = r2.z1; z < r2.z2; ++z)
            wet(x, z) = mpTerrain->CellHasWater(uint32(x), uint32(z))
                            ? kWaterMoisture
                            : mMoistureVariation[size_t(x)][size_t(z)];
    // (1, 2, 1) along x, then along z: sixteen in all.
    cWeatherWorkMap<float> alongX(countX, countZ);
    // The z range stays at the wider margin because the second pass reads one cell beyond its own
    // on both sides.
    for (int32 x = r3.x1; x < r3.x2; ++x)
        for (int32 z = r4.z1; z < r4.z2; ++z)
            alongX(x, z) = altitude(MirroredWeatherCell(x - 1, countX), z) + 2.0f * altitude(x, z) +
                           altitude(MirroredWeatherCell(x + 1, countX), z);
    for (int32 x = r3.x1; x < r3.x2; ++x)
        for (int32 z = r3.z1; z < r3.z2; ++z)
            smoothed(x, z) = (alongX(x, MirroredWeatherCell(z - 1, countZ)) + 2.0f * alongX(x, z) +
                              alongX(x, MirroredWeatherCell(z + 1, countZ))) /
                             16.0f;

    const float humid = std::nearbyint(mfCurrentHumidity * 255.0f);
    const float valley = std::clamp(humid + std::nearbyint(mfValleyWetness * 255.0f), 0.0f, 255.0f);
    float wind[2] = {0.0f, 0.0f};
    GetAmbientWind(wind);
    for (int32 x = r2.x1; x < r2.x2; ++x)
        for (int32 z = r2.z1; z < r2.z2; ++z)
        {
            // Water keeps the full 255. Land whose base was set to 255 by hand is skipped in the
            // same way.
            if (wet(x, z) >= kWaterMoisture)
                continue;
            const auto near = [&](int32 i, int32 j)
            { return smoothed(std::clamp(i, 0, countX - 1), std::clamp(j, 0, countZ - 1)); };
            const float here = smoothed(x, z);
            // The second difference is negative on a crest and positive in a hollow: heights 10,
            // 12, 10 give -4.
            const float cx = near(x - 1, z) + near(x + 1, z) - 2.0f * here;
            const float cz = near(x, z - 1) + near(x, z + 1) - 2.0f * here;
            float value = humid;
            if (altitude(x, z) > here && (cx < 0.0f || cz < 0.0f))
            {
                cQ3DVector3 normal;
                mpTerrain->GetVertexNormal(uint32(x), uint32(z), normal);
                // An upward normal leans downhill, so wind blowing down the slope gives a positive
                // product and a drier cell, and wind blowing against the slope a wetter one.
                value = humid - (normal.x * wind[0] + normal.z * wind[1]) * mfSlopeWindFactor;
            }
            else if (cx > 0.0f && cz > 0.0f && cx + cz > mfValleyCurvature)
                value = valley;
            // A base of 80 and a humidity of 153 give 233; larger sums stop at 255.
            wet(x, z) = std::min(int32(kWaterMoisture), wet(x, z) + ClampedMoisture(value));
        }

    // Along z over the columns the second pass reads, then along x.
    cWeatherWorkMap<int32> alongZ(countX, countZ);
    for (int32 x = r2.x1; x < r2.x2; ++x)
        for (int32 z = rect.z1; z < rect.z2; ++z)
            alongZ(x, z) = BlurredWeatherLine(z, countZ, [&](int32 j) { return wet(x, j); });
    for (int32 x = rect.x1; x < rect.x2; ++x)
        for (int32 z = rect.z1; z < rect.z2; ++z)
            mMoistureMap[size_t(x)][size_t(z)] =
                uint8(BlurredWeatherLine(x, countX, [&](int32 i) { return alongZ(i, z); }));
    PostMoistureChanged();
}

// The value replaces the fixed base of the cells rather than adding to it. The moisture map shows
// it once SimulateMoisture next covers them.
void cVQMWeatherSimulator::SetManualMoistureAddition(float x1, float z1, float x2, float z2, float value)
{
    // Scaled past 255 it saturates rather than wrapping.
    const auto scaled = uint8(std::min(
        std::nearbyint((std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 255.0f)) * kManualMoistureScale),
        255.0f));
    const auto cell = [](float metres, float inverse)
    { return VQMSimNumbers::Truncate<int32>(metres * inverse); };
    // Starts before the map are pulled to cell 0. The end cells are exclusive, and a reversed
    // range writes nothing.
    const int32 fromX = std::max(cell(x1, mfInvCellWidthX), 0);
    const int32 fromZ = std::max(cell(z1, mfInvCellWidthZ), 0);
    const int32 toX = std::min(cell(x2, mfInvCellWidthX), int32(mMoistureVariation.size()) - 1);
    for (int32 x = fromX; x < toX; ++x)
    {
        std::vector<uint8>& column = mMoistureVariation[size_t(x)];
        const int32 toZ = std::min(cell(z2, mfInvCellWidthZ), int32(column.size()) - 1);
        for (int32 z = fromZ; z < toZ; ++z)
            column[size_t(z)] = scaled;
    }
}

void cVQMWeatherSimulator::RemoveWaterThatIsNotAtCityEdge(std::vector<cJXRect>& areas) const
{
    // Lakes inside the city do not temper its climate; the sea does.
    std::erase_if(areas,
                  [this](const cJXRect& area)
                  {
                      // An area stays if it reaches at least one side. On a side of 64 cells, a
                      // right of 63 or more counts as reaching it.
                      return !(area.left <= 0 || area.top <= 0 || area.right >= mnCellCountX - 1 ||
                               area.bottom >= mnCellCountZ - 1);
                  });
}

void cVQMWeatherSimulator::CalculateSeaTemperatureModeration(const std::vector<cJXRect>& areas,
                                                             tBitMap& bits) const
{
    // Old marks are cleared first, so water that has gone stops tempering its cells. The map keeps
    // its size, which must be set beforehand.
    for (std::vector<bool>& column : bits)
        std::fill(column.begin(), column.end(), false);
    const int64 reach = mnSeaModerationReach;
    for (const cJXRect& area : areas)
    {
        const int64 x1 = std::max<int64>(area.left - reach, 0);
        // This end is inclusive. An area from 0 to 5 with a reach of 3 marks columns 0 to 8.
        const int64 x2 = std::min<int64>(area.right + reach, int64(bits.size()) - 1);
        for (int64 x = x1; x <= x2; ++x)
        {
            std::vector<bool>& column = bits[size_t(x)];
            const int64 z1 = std::max<int64>(area.top - reach, 0);
            const int64 z2 = std::min<int64>(area.bottom + reach, int64(column.size()) - 1);
            for (int64 z = z1; z <= z2; ++z)
                column[size_t(z)] = true;
        }
    }
}
