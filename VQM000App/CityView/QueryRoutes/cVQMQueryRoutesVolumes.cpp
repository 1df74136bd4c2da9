/*
 * Sums the trips of traffic sources by travel type and writes the totals as text lines. Both
 * CalculateTripVolumeFromTrafficPaths overloads fill a zeroed tVolumes through SumTripVolumes,
 * from one lot's own source or from the sources ForEachSource yields for a rectangle, then pass it
 * to AppendVolumes. IsTripCounted decides in both cases whether a trip takes part.
 */
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/CityView/QueryRoutes/VQMQueryTravelTypes.h"
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <cinttypes>

namespace
{
// Walkers who also take a bus, a train, the subway, elevated rail or the
// monorail count as riders of those only.
constexpr uint32 kTransitTravelTypes = 0x1CC;

void AddTripVolume(const cVQMTripData& trip, cVQMQueryRoutes::tVolumes& volumes)
{
    // One trip adds its whole count to every type bit left set, so the volumes may sum to more
    // than the travellers. With count 10, types 0x05 loses bit 0 because bit 2 is in the mask, and
    // only volumes[2] grows by 10; types 0x44 adds 10 to both volumes[2] and volumes[6].
    uint32 types = trip.mTravelTypesUsed;
    if (types & kTransitTravelTypes)
        types &= ~1u;
    for (uint32 type = 0; type < kVQMQueryTravelTypeCount; ++type)
        if (types & (1u << type))
            volumes[type] += trip.mCount;
}
} // namespace

cVQMQueryRoutes::tVolumes cVQMQueryRoutes::SumTripVolumes(cIVQMTrafficSource& source) const
{
    tVolumes volumes{};
    for (const cVQMTripData& trip : source.GetTripDataList())
        if (IsTripCounted(trip))
            AddTripVolume(trip, volumes);
    return volumes;
}

cVQMQueryRoutes::tVolumes cVQMQueryRoutes::SumTripVolumes(const VQMRect<int>& cells, bool secondRoute) const
{
    tVolumes volumes{};
    ForEachSource(cells,
                  [&](cIVQMTrafficSource& source, const cQ3DVector3&, bool inside)
                  {
                      // A source inside the rectangle contributes its counted trips without a
                      // route test; secondRoute matters only for sources outside it.
                      for (const cVQMTripData& trip : source.GetTripDataList())
                          if (IsTripCounted(trip) && (inside || DoesRouteCrossCell(trip, cells, secondRoute)))
                              AddTripVolume(trip, volumes);
                  });
    return volumes;
}

void cVQMQueryRoutes::CalculateTripVolumeFromTrafficPaths(cIVQMLot* lot, cIHBString& text) const
{
    // A null lot, or one that is no traffic source, gives all-zero volumes, which add no lines.
    cIVQMTrafficSource* source = lot ? lot->AsTrafficSource() : nullptr;
    AppendVolumes(source ? SumTripVolumes(*source) : tVolumes{}, text);
}

void cVQMQueryRoutes::CalculateTripVolumeFromTrafficPaths(const VQMRect<int>& cells, cIHBString& text,
                                                          bool secondRoute) const
{
    AppendVolumes(SumTripVolumes(cells, secondRoute), text);
}

void cVQMQueryRoutes::AppendVolumes(const tVolumes& volumes, cIHBString& text)
{
    for (uint32 type = 0; type < kVQMQueryTravelTypeCount; ++type)
        if (volumes[type] != 0)
            AppendVolumeLine(kVQMQueryTravelTypes[type].textInstance, volumes[type], text);
    // This tests the whole text, so anything the caller had already put there also keeps the
    // no-volume text out.
    if (text.Strlen() == 0)
        text = cWLString(cVQMQueryHeadlines::kTextGroup, kNoVolumeText, true);
}

void cVQMQueryRoutes::AppendVolumeLine(uint32 nameInstance, uint64 volume, cIHBString& text)
{
    const cWLString name(cVQMQueryHeadlines::kTextGroup, nameInstance, true);
    cJXString line;
    line.Sprintf("%s%s: %" PRIu64, text.Strlen() != 0 ? "\n" : "", name.ToChar(), volume);
    text.Append(line);
}
