// Landfill zoning: new zones, zones growing into new landfill or giving up
// cells to other zoning, the price of levelling, and terrain changes.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"

#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kRedisplayTag = 5;
// Ground at or below the sea counts as this much above it.
constexpr float kAboveSeaLevel = 1.0f;

bool RectsOverlap(const VQMRect<int>& a, const VQMRect<int>& b)
{
    VQMRect<int> overlap;
    return overlap.IntersectRect(a, b);
}
} // namespace

// New landfill creates a zone when none is near; otherwise the oldest touched zone takes the
// region and the other touched zones give up their cells in it. Any other zoning takes the cells
// from every touched zone.
void cVQMLandfillDeveloper::DoZoneChange(const VQMCellRegion<int>& region, int32 zoneType)
{
    const VQMRect<int>& bounds = region.Bounds();
    // One cell wider on each side, so that zones beside the region are found as well as those it
    // crosses: bounds of 10 to 12 reach from 9 to 13.
    const VQMRect<int> reach{bounds.x1 - 1, bounds.z1 - 1, bounds.x2 + 1, bounds.z2 + 1};
    // Handling an overlap may remove a zone from mZones and drop the list's reference. This
    // separate list keeps the loop below steady and its zones alive until the end.
    std::vector<cJXAutoRefCount<cVQMLandfillZone>> touched;
    for (cVQMLandfillZone* zone : mZones)
        if (RectsOverlap(zone->GetRect(), reach))
            touched.emplace_back(zone);
    const bool landfill = zoneType == kLandfillZone;
    if (landfill && touched.empty())
        CreateZone(region);
    for (size_t index = 0; index < touched.size(); ++index)
    {
        cVQMLandfillZone* zone = touched[index];
        if (!landfill)
            HandleZoneOverlap(zone, region, false, true);
        else if (index > 0)
        {
            // Left without trucks and seagulls until it next grows.
            zone->ShutdownZoneEffects();
            // The tiles stay, because these cells remain landfill under the first zone.
            HandleZoneOverlap(zone, region, false, false);
        }
        else
        {
            // The effects are stopped before the zone changes shape and start again only once its
            // new cells, heaps and capacity are settled.
            zone->ShutdownZoneEffects();
            zone->AddRegionToZone(region);
            zone->PopulateZone();
            zone->RecalculateCapacity();
            zone->InitZoneEffects();
        }
    }
    if (!touched.empty())
        UpdateBudgetRequirements();
    UpdateCapacityValues();
}

// Takes the list's reference at once and joins the list last, so a terrain message raised by the
// levelling would not reach the unfinished zone through DoTerrainChange.
void cVQMLandfillDeveloper::CreateZone(const VQMCellRegion<int>& region)
{
    cVQMLandfillZone* zone = new cVQMLandfillZone(region);
    zone->AddRef();
    zone->Init();
    float mean = 0.0f, max = 0.0f, min = 0.0f;
    const VQMRect<int>& rect = region.Bounds();
    // The call also fills in the mean that both branches use. With the default tolerance of 1.0, a
    // spread of 0.8 leaves the ground alone and takes the mean as base altitude, while a spread of
    // 5 levels the rectangle to it.
    if (GetAltitudeVariance(rect, mean, max, min) <= VQMLandfillTuning::sCurrent.levelTolerance)
        zone->SetBaseAltitude(mean);
    else
        zone->LevelRect(rect, mean);
    zone->PopulateZone();
    zone->RecalculateCapacity();
    mZones.push_back(zone);
}

// May release the zone, so a caller that goes on using it needs a reference of its own.
void cVQMLandfillDeveloper::HandleZoneOverlap(cVQMLandfillZone* zone, const VQMCellRegion<int>& region,
                                              bool notify, bool removeTiles)
{
    VQMRect<int> overlap;
    // Zones found only through the wider reach in DoZoneChange share no cell with the region and
    // leave here unchanged.
    if (!overlap.IntersectRect(region.Bounds(), zone->GetRect()))
        return;
    DezoneArea(zone, overlap, region, notify, removeTiles);
    if (zone->IsCompletelyDezoned())
        RemoveZone(zone, true);
    else
        zone->RecalculateCapacity();
    if (mpTerrain)
        mpTerrain->RedisplayTerrain(true, true, overlap, kRedisplayTag);
}

void cVQMLandfillDeveloper::DezoneArea(cVQMLandfillZone* zone, const VQMRect<int>& rect,
                                       const VQMCellRegion<int>& region, bool notify, bool removeTiles)
{
    // Both ends of the rectangle are included, and the region need not fill its bounds, so each
    // cell is asked for.
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            if (region.IsCellIncluded(x, z))
                zone->DezoneCell(x, z, notify, removeTiles);
    // Heaps sit on corners between four cells, so a zone can end while it still has cells. In a
    // zone of 3 by 3 cells the centre cell adjoins all four inner corners, and losing it ends the
    // zone.
    if (zone->GetNumValidHeaps() == 0)
        zone->SetCompletelyDezoned();
}

// A zone no longer in the list is left alone, so its reference cannot be given back twice. Cells
// still in the zone are dezoned before it shuts down.
void cVQMLandfillDeveloper::RemoveZone(cVQMLandfillZone* zone, bool dezoneCells)
{
    const auto found = std::find(mZones.begin(), mZones.end(), zone);
    if (found == mZones.end())
        return;
    mZones.erase(found);
    if (dezoneCells)
    {
        // A copy, so the loop limits hold even if dezoning cells alters the zone's own rectangle.
        const VQMRect<int> r = zone->GetRect();
        for (int x = r.x1; x <= r.x2; ++x)
            for (int z = r.z1; z <= r.z2; ++z)
                if (zone->GetRegion().IsCellIncluded(x, z))
                    zone->DezoneCell(x, z, true, true);
    }
    zone->Shutdown();
    zone->Release();
}

// The result is the highest minus the lowest altitude, not a statistical variance. Without terrain
// everything is zero, which callers take as level ground.
float cVQMLandfillDeveloper::GetAltitudeVariance(const VQMRect<int>& rect, float& mean, float& max,
                                                 float& min) const
{
    mean = max = min = 0.0f;
    if (!mpTerrain)
        return 0.0f;
    auto altitude = [this](int x, int z)
    {
        float px = 0.0f, pz = 0.0f;
        cVQMLandfillZone::CellCentre(x, z, px, pz);
        return mpTerrain->GetAltitude(px, pz);
    };
    min = max = altitude((rect.x1 + rect.x2) / 2, (rect.z1 + rect.z2) / 2);
    const float seaLevel = mpTerrain->GetSeaLevel();
    double sum = 0.0;
    int64 count = 0;
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            float a = altitude(x, z);
            // Written as a negation so that an altitude that is not a number is replaced too. With
            // the sea at 250, a cell at 240 counts as 251.
            if (!(a > seaLevel))
                a = seaLevel + kAboveSeaLevel;
            min = std::min(min, a);
            max = std::max(max, a);
            sum += a;
            ++count;
        }
    mean = count ? float(sum / double(count)) : 0.0f;
    return std::fabs(max - min);
}

// Prices the height each included cell must move to reach the target. The target is the base
// altitude of the first zone overlapping the bounds, or else the mean of the ground, which costs
// nothing if it is already within tolerance.
int32 cVQMLandfillDeveloper::GetZoningCost(const VQMCellRegion<int>* region)
{
    if (!region || !mpTerrain)
        return 0;
    const VQMRect<int>& rect = region->Bounds();
    float target = 0.0f;
    const auto near =
        std::find_if(mZones.begin(), mZones.end(),
                     [&](cVQMLandfillZone* zone) { return RectsOverlap(zone->GetRect(), rect); });
    if (near != mZones.end())
        target = (*near)->GetBaseAltitude();
    else
    {
        float max = 0.0f, min = 0.0f;
        if (GetAltitudeVariance(rect, target, max, min) <= VQMLandfillTuning::sCurrent.levelTolerance)
            return 0;
    }
    double change = 0.0;
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            if (region->IsCellIncluded(x, z))
            {
                float px = 0.0f, pz = 0.0f;
                cVQMLandfillZone::CellCentre(x, z, px, pz);
                // Rises and falls both add up: for a target of 270, cells at 268, 271 and 274 give
                // 2 + 1 + 4 = 7, which costs 7 at the default rate of 1.0.
                change += std::fabs(double(target) - double(mpTerrain->GetAltitude(px, pz)));
            }
    const double cost = std::nearbyint(change * double(VQMLandfillTuning::sCurrent.costPerHeightChange));
    // A cost past the range, or not a number, is as dear as can be.
    if (!(cost < double(std::numeric_limits<int32>::max())))
        return std::numeric_limits<int32>::max();
    // The lower limit matters for a negative rate; both limits are applied before the cast because
    // converting a double outside the int32 range is undefined.
    return int32(std::max(cost, double(std::numeric_limits<int32>::min())));
}

void cVQMLandfillDeveloper::DoTerrainChange(uint64 data1, uint64 data2, uint64 kind)
{
    if (mZones.empty() || kind < 1 || kind > 3 || !mpCity)
        return;
    // Each value packs a first cell in its high 16 bits and a last cell in its low 16: 0x000A000E
    // is 10 to 14.
    const int a = int((data1 >> 16) & 0xFFFF), b = int(data1 & 0xFFFF);
    const int c = int((data2 >> 16) & 0xFFFF), d = int(data2 & 0xFFFF);
    // The low edges move out by one cell and the high ones do not, so 10 to 14 becomes 9 to 14,
    // all held within the city.
    const VQMRect<int> rect{std::max(0, a - 1), std::max(0, c - 1), std::min(b, mpCity->CellCountX() - 1),
                            std::min(d, mpCity->CellCountZ() - 1)};
    for (cVQMLandfillZone* zone : mZones)
        zone->HandleTerrainChange(rect);
    // RemoveZone erases from mZones, so the second pass walks a copy, and only after each zone has
    // seen the change.
    const ZoneList zones = mZones;
    for (cVQMLandfillZone* zone : zones)
        if (zone->IsCompletelyDezoned())
            RemoveZone(zone, true);
}
