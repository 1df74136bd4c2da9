#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/DataViews/VQMDataViewPaintGrid.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>

namespace
{
// The developer behind each developer source, from the first on.
constexpr uint32 kDeveloperTypes[] = {0x1010, 0x1020, 0x1030, 0x3110, 0x3120, 0x3130,
                                      0x3320, 0x3330, 0x4100, 0x4200, 0x4300, 0x4400};
// Each entry of a growth list shows as its stage times this.
constexpr int32 kGrowthScale = 12;

enum eDeveloperMapKind : uint32
{
    kCapacityMap = 2,
    kDesirabilityMap = 3,
    kDesirabilityMapToo = 4,
    kOccupancyMap = 5,
    kGrowthMap = 6,
};

// Rows of a simulator's vector-of-rows map; empty when its rows differ in
// length, which no painter can take.
template <class T> std::vector<const T*> RowsOf(const std::vector<std::vector<T>>& map)
{
    std::vector<const T*> rows;
    for (const std::vector<T>& row : map)
    {
        if (row.size() != map.front().size() || row.empty())
            return {};
        rows.push_back(row.data());
    }
    return rows;
}
} // namespace

void cVQMWinMapView::Divide(int16& value, uint16 capacity)
{
    value = capacity == 0 ? int16(0)
                          : int16(std::clamp(float(value) * 100.0f / float(capacity), -32768.0f, 32767.0f));
}

// Education (27) or health (28): a new grid the simulator hands over.
bool cVQMWinMapView::PaintResidentQuotients(cIHBBuffer* overlay, bool health)
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (!residents)
        return false;
    cIVQMSimGrid<float>* grid = nullptr;
    if (health)
        residents->GetAverageHQGrid(grid, nullptr, nullptr);
    else
        residents->GetAverageEQGrid(grid, nullptr, nullptr);
    const bool painted = VQMDataViewPaintGrid(mPainter, &cVQMDataViewPainter::PaintFloat32, grid, overlay);
    if (grid)
        grid->Release();
    return painted;
}

// The weather's moisture map covers the city in rows of its own size.
bool cVQMWinMapView::PaintMoisture(cIHBBuffer* overlay)
{
    std::vector<std::vector<uint8>>* map = nullptr;
    cIVQMCity* city = WL::City();
    if (!WL::spWeatherSim || !city)
        return false;
    WL::spWeatherSim->GetMoistureValueMapPtr(map);
    if (!map || map->empty())
        return false;
    const std::vector<const uint8*> rows = RowsOf(*map);
    if (rows.empty())
        return false;
    const int32 rowCount = int32(rows.size()), rowLength = int32(map->front().size());
    const float widthX = float(int32(city->CellWidthX() * float(city->CellCountX()) / float(rowCount)));
    const float widthZ = float(int32(city->CellWidthZ() * float(city->CellCountZ()) / float(rowLength)));
    VQMDataViewPaintRows(mPainter, &cVQMDataViewPainter::PaintUint8, rows.data(), rowCount, rowLength,
                         overlay, widthX, widthZ);
    return true;
}

// A growth developer's maps, by the view's developer map kind; a missing
// developer leaves the overlay as it was, and a kind without a map paints
// only the highlights.
bool cVQMWinMapView::PaintDeveloperMap(cIHBBuffer* overlay)
{
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    cIVQMGrowthDeveloper* developer =
        buildings ? buildings->GetDeveloper(kDeveloperTypes[mDefinition.source - kFirstDeveloperSource])
                  : nullptr;
    if (!developer)
        return false;
    bool painted = true;
    switch (mDefinition.developerMapKind)
    {
    case kCapacityMap:
        painted = VQMDataViewPaintGrid(mPainter, &cVQMDataViewPainter::PaintUint16Scaled,
                                       developer->GetCapacityMap(), overlay);
        break;
    case kDesirabilityMap:
    case kDesirabilityMapToo:
        painted = VQMDataViewPaintGrid(mPainter, &cVQMDataViewPainter::PaintSint16Scaled,
                                       developer->GetDesirabilityMap(), overlay);
        break;
    case kOccupancyMap:
        if (cIVQMCity* city = WL::City())
        {
            UpdateOccupancyMap(developer);
            VQMDataViewPaintRows(mPainter, &cVQMDataViewPainter::PaintSint16Scaled, mOccupancy.Rows(),
                                 mOccupancy.RowCount(), mOccupancy.RowLength(), overlay, city->CellWidthX(),
                                 city->CellWidthZ());
        }
        break;
    case kGrowthMap:
        painted = PaintGrowth(developer, overlay);
        break;
    default:
        return true;
    }
    if (painted)
        PlaceMarkedCells();
    return painted;
}

// The cells the developer means to grow on, uninterpolated so that each
// stays a cell of its own.
bool cVQMWinMapView::PaintGrowth(cIVQMGrowthDeveloper* developer, cIHBBuffer* overlay)
{
    const cIVQMSimGrid<int16>* desirability = developer->GetDesirabilityMap();
    if (!desirability)
        return false;
    cVQMDataViewGrid<int16> growth(desirability->GetTractCountX(), desirability->GetTractCountZ());
    if (developer->GrowthAndDeclineListsAreValid())
        for (const cIVQMGrowthDeveloper::GrowthItem& item : developer->GetGrowthList())
            if (growth.Contains(item.mX, item.mZ))
                growth.At(item.mX, item.mZ) = int16(item.mStage * kGrowthScale);
    const bool interpolate = mPainter.GetInterpolate();
    mPainter.SetInterpolate(false);
    VQMDataViewPaintRows(mPainter, &cVQMDataViewPainter::PaintSint16Scaled, growth.Rows(), growth.RowCount(),
                         growth.RowLength(), overlay, desirability->GetTractWidthX(),
                         desirability->GetTractWidthZ());
    mPainter.SetInterpolate(interpolate);
    return true;
}

// The population map brought to one value per city cell (copied,
// replicated over a coarser map's tracts, or averaged over a finer map's),
// then divided by the capacity of each cell.
void cVQMWinMapView::UpdateOccupancyMap(cIVQMGrowthDeveloper* developer)
{
    cIVQMCity* city = WL::City();
    if (!city || !developer)
        return;
    if (mOccupancy.RowCount() != city->CellCountX() || mOccupancy.RowLength() != city->CellCountZ())
        mOccupancy.Resize(city->CellCountX(), city->CellCountZ());
    const cIVQMSimGrid<int16>* population = developer->GetPopulationMap();
    const cIVQMSimGrid<uint16>* capacity = developer->GetCapacityMap();
    if (!population)
        return;
    auto tractOf = [](const auto* grid, int32 x, int32 z, auto fallback)
    {
        const int32 shift = grid->GetTractShift();
        const int64 tx = shift >= 0 ? int64(x) >> shift : int64(x) << -shift;
        const int64 tz = shift >= 0 ? int64(z) >> shift : int64(z) << -shift;
        return tx < grid->GetTractCountX() && tz < grid->GetTractCountZ() ? grid->GetGridData()[tx][tz]
                                                                          : fallback;
    };
    const int32 shift = population->GetTractShift();
    for (int32 x = 0; x < mOccupancy.RowCount(); ++x)
        for (int32 z = 0; z < mOccupancy.RowLength(); ++z)
        {
            int16 value = 0;
            if (shift >= 0)
                value = tractOf(population, x, z, int16(0));
            else
            {
                // A finer map: the mean of the block of its tracts in the cell.
                const int32 side = 1 << std::min(-shift, 15);
                int64 sum = 0;
                for (int32 i = 0; i < side; ++i)
                    for (int32 j = 0; j < side; ++j)
                    {
                        const int64 tx = int64(x) * side + i, tz = int64(z) * side + j;
                        if (tx < population->GetTractCountX() && tz < population->GetTractCountZ())
                            sum += population->GetGridData()[tx][tz];
                    }
                value = int16(std::clamp<int64>((sum >> -shift) >> -shift, INT16_MIN, INT16_MAX));
            }
            Divide(value, capacity ? tractOf(capacity, x, z, uint16(0)) : uint16(0));
            mOccupancy.At(x, z) = value;
        }
}
