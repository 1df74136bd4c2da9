#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

template <class T> class cIVQMSimGrid;
class cVQMResponseCurve;

// Spreads influences over maps: values that fall off with distance around a
// point or from cells of a kind, city-block distance maps, connected-area
// fills and the tracts within a radius. Plain maps are arrays of columns
// indexed [x][z], like a grid's data; their sizes are not checked. Amounts
// are rounded half to even and clamped to the map's range.
class cVQMMapUtilities
{
public:
    // [dx + 15][dz + 15]: the distance to (dx, dz), to three decimals, so
    // that radii up to 15 cells need no square root.
    static const float radiusLookup[31][31];

    // Adds centre - (centre - edge) * d / radius to every cell at a distance
    // d below the radius from (cx, cz).
    static void AddRadiusEffect(uint8** map, int width, int height, int cx, int cz, float radius,
                                float centreValue, float edgeValue);
    static void AddRadiusEffect(int8** map, int width, int height, int cx, int cz, float radius,
                                float centreValue, float edgeValue);
    static void AddRadiusEffect(int16** map, int width, int height, int cx, int cz, float radius,
                                float centreValue, float edgeValue);

    // Over the tracts whose centres lie within the radius (metres) of (x, z)
    // and whose value is not 0: a factor shaped by the distance curves at
    // d / radius and by the cell-value curves (when cellValues is given),
    // each output a percentage, times the scale; a tract's count shares it by
    // numerator / count. The output tract grows by the factor up to the
    // maximum, and the total by the tract's value times the factor.
    static void AddRadiusEffectWithCurves(const cIVQMSimGrid<uint8>* cellValues, cIVQMSimGrid<float>* output,
                                          const std::vector<cVQMResponseCurve>& cellValueCurves, float x,
                                          float z, float radius,
                                          const std::vector<cVQMResponseCurve>& distanceCurves, float scale,
                                          float maximum, int numerator, const cIVQMSimGrid<uint8>* counts,
                                          const cIVQMSimGrid<uint16>* values, float& total);

    // Adds centre - (centre - edge) * d / maximum to every cell at a
    // city-block distance d, 0 < d < maximum, from the source cells holding
    // the source value.
    static void AddDistanceEffect(uint8** map, int width, int height, uint8* const* source, uint8 sourceValue,
                                  float maximumDistance, float centreValue, float edgeValue);

    // Every edge neighbour of a cell holding the level that holds more than
    // level + 1 takes level + 1. True when anything changed.
    static bool Expand(uint8** map, int width, int height, int level);
    // One forward and one backward city-block distance pass over columns,
    // then rows. Non-zero when anything changed.
    static int ExpandFastOnePass(uint8** map, int width, int height);

    // 0 where the source holds the value, 255 elsewhere, across tract sizes.
    static void FloodFillDistanceSetup(cIVQMSimGrid<uint8>* distance, const cIVQMSimGrid<uint8>* source,
                                       uint8 value);
    // The distance in tracts (at most 255) to the nearest source tract
    // holding the value.
    static void FloodFillDistance(cIVQMSimGrid<uint8>* distance, const cIVQMSimGrid<uint8>* source,
                                  uint8 value);
    // Expands level by level from the start level, for at most the number of
    // levels; the first level at which nothing changed, else (start + number)
    // modulo 256.
    static int FloodFillDistance(std::vector<std::vector<uint8>>& map, int startLevel, int numberOfLevels);

    using ReadFunction = int (*)(int x, int y, void* context);
    using WriteFunction = void (*)(int x, int y, int value, void* context);
    // Whether the cell belongs to the area being filled.
    using TestFunction = bool (*)(int x, int y, int oldValue, void* context);
    // The 4-connected area around the seed, within [xMin, xMax) by
    // [yMin, yMax), takes the new value. Without a test the area is the
    // cells holding the seed's value, and a seed already holding the new
    // value fills nothing. At most kFloodFillStackSize pending segments.
    static void FloodFill(int x, int y, int newValue, int xMin, int yMin, int xMax, int yMax,
                          ReadFunction read, void* readContext, WriteFunction write, void* writeContext,
                          TestFunction test = nullptr, void* testContext = nullptr);
    static constexpr size_t kFloodFillStackSize = 10000;

    // Appends the tracts whose centres lie within the radius (boundary
    // included), x outer.
    static void GetTractsInRadius(float x, float z, float radius, float tractWidth, int tractCountX,
                                  int tractCountZ, std::vector<VQMPoint<uint32>>& tracts);
};
