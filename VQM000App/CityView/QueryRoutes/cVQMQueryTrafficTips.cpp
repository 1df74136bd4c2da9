/*
 * Fills the traffic query's tips for buildings and network pieces. A network piece is matched
 * against an ordered title table, and the matched network also selects which travel types are read
 * from the traffic simulator for its cell. A building is matched by occupant group against another
 * ordered table, which decides whether its lot's own trips or the trips through its cells are
 * summed by cVQMQueryRoutes, and which title and background go with them. In both tables the first
 * match wins, so row order is part of the behaviour.
 */
#include "VQM000App/CityView/QueryRoutes/cVQMQueryTrafficTips.h"

#include "VQM000App/CityView/QueryRoutes/VQMQueryTravelTypes.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace
{
using eTipNetwork = cIVQMNetworkManager::eNetworkType;

struct tNetworkTrafficTitle
{
    eTipNetwork network;
    uint32 title;
};
// Roads first: a road that is also a highway reads as a road here.
constexpr tNetworkTrafficTitle kNetworkTrafficTitles[] = {
    {cIVQMNetworkManager::kRoad, cVQMQueryTrafficTips::kRoadTitle},
    {cIVQMNetworkManager::kRail, 0x4A5589F3},
    {cIVQMNetworkManager::kHighway, 0xAA5589FB},
    {cIVQMNetworkManager::kStreet, 0x8A558A04},
    {cIVQMNetworkManager::kSubway, 0x8A558A10},
    {cIVQMNetworkManager::kAvenue, 0x8B8C5CD0},
    {cIVQMNetworkManager::kLightRail, 0x8B8C5CBD},
    {cIVQMNetworkManager::kMonorail, 0x0BE09CA2},
    {cIVQMNetworkManager::kOneWayRoad, 0x4BD9FDD8},
    {cIVQMNetworkManager::kDirtRoad, 0xCBE09C9B},
    {cIVQMNetworkManager::kGroundHighway, 0x2BE09C9E},
};

struct tListedTravelType
{
    uint32 travelType;
    uint32 text;
};
// Reads the shared travel type table at compile time; the type must be a valid index into it.
constexpr uint32 TravelText(uint32 type)
{
    return kVQMQueryTravelTypes[type].textInstance;
}
// Type 3 has its own text here instead of the shared table's, while type 5 uses the shared one.
constexpr tListedTravelType kRailTravelTypes[] = {{3, 0x4B8B4693}, {5, TravelText(5)}};
constexpr tListedTravelType kSubwayTravelTypes[] = {{6, TravelText(6)}};
constexpr tListedTravelType kStreetTravelTypes[] = {{0, TravelText(0)}, {1, TravelText(1)},
                                                    {2, TravelText(2)}, {4, TravelText(4)},
                                                    {7, TravelText(7)}, {8, TravelText(8)}};

std::span<const tListedTravelType> ListedTravelTypes(eTipNetwork network)
{
    if (network == cIVQMNetworkManager::kRail)
        return kRailTravelTypes;
    if (network == cIVQMNetworkManager::kSubway)
        return kSubwayTravelTypes;
    // Every network other than rail and subway gets this list. Since the choice follows the
    // matched title row, a piece that is both road and rail matches kRoad first and lists types 0,
    // 1, 2, 4, 7 and 8, not the rail types 3 and 5.
    return kStreetTravelTypes;
}

// Needs a non-null piece, which both callers check. The result points into the static table, so it
// stays valid after the piece is released.
const tNetworkTrafficTitle* FindNetworkTrafficTitle(cIVQMNetworkOccupant* piece)
{
    for (const tNetworkTrafficTitle& row : kNetworkTrafficTitles)
        if (piece->IsOfType(row.network))
            return &row;
    return nullptr;
}

void SetTipText(cIHBString& out, uint32 instance)
{
    out = cWLString(cVQMQueryHeadlines::kTextGroup, instance, true);
}

constexpr uint32 kTransitTipTitle = 0x4BAAB823;

// How a building's traffic is counted and titled, by its groups.
struct tBuildingTrafficRow
{
    uint32 group;
    uint32 title;
    uint32 background;
};
constexpr uint32 kOwnTripsGroup = 0x1000;
constexpr uint32 kStationGroup = 0x1003;
constexpr uint32 kServiceGroup = 0x1005;
// Rows are tried from the top, so a building in both 0x1005 and 0x1003 is handled as a service and
// not as a station. The zeros are filled in elsewhere: the service background by
// ServiceBackground, the station title by StationTitle.
constexpr tBuildingTrafficRow kBuildingTrafficRows[] = {
    {kOwnTripsGroup, 0x0BAAB7FF, 0x14416208}, {0x1001, kTransitTipTitle, 0x14416202},
    {0x1002, 0x0BAAB82D, 0x14416206},         {0x1004, kTransitTipTitle, 0x1441620A},
    {kServiceGroup, kTransitTipTitle, 0},     {kStationGroup, 0, 0x14416209},
};
// These groups have no row of their own in the table; they count only as a service's background or
// when no row matched.
constexpr uint32 kPortGroups[] = {0x150A, 0x150B};
constexpr uint32 kPortBackground = 0x1441620C;

bool HasGroup(const std::vector<uint32>& groups, uint32 group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool HasAnyGroup(const std::vector<uint32>& groups, std::initializer_list<uint32> wanted)
{
    return std::any_of(wanted.begin(), wanted.end(), [&](uint32 group) { return HasGroup(groups, group); });
}

// The order of the tests is a priority: groups 0x1500 and 0x1006 together give 0x14416207. The
// last return covers services in none of the tested groups.
uint32 ServiceBackground(const std::vector<uint32>& groups)
{
    if (HasGroup(groups, 0x1500))
        return 0x14416207;
    if (HasGroup(groups, 0x1502))
        return 0x14416203;
    if (HasAnyGroup(groups, {0x1503, 0x1504, 0x1505, 0x1506, 0x1507}))
        return 0x14416201;
    if (HasAnyGroup(groups, {kPortGroups[0], kPortGroups[1]}))
        return kPortBackground;
    if (HasGroup(groups, 0x1006))
        return 0x14416204;
    return 0x14416200;
}

// Stations of rail, subway and elevated lines, and bus stops.
uint32 StationTitle(const std::vector<uint32>& groups, const cIHBString& text)
{
    // These groups are tested before 0x1300, so a station in both 0x1300 and 0x1301 gets this
    // title.
    if (HasAnyGroup(groups, {0x1301, 0x1302, 0x1303, 0x1307, 0x1304}))
        return 0xABAAB83B;
    if (HasGroup(groups, 0x1300))
        return 0xCBAAB854;
    // A result of 0 tells the caller to leave the tip's title as it is.
    return text.Strlen() != 0 ? kTransitTipTitle : 0;
}
} // namespace

uint32 cVQMQueryTrafficTips::NetworkTrafficTitle(cIVQMNetworkOccupant* piece)
{
    const tNetworkTrafficTitle* found = piece ? FindNetworkTrafficTitle(piece) : nullptr;
    return found ? found->title : 0;
}

void cVQMQueryTrafficTips::GetNetworkOccupantTrafficInfo(cIVQMOccupant* occupant, bool secondRoute,
                                                         cIHBString& title, cIHBString& text) const
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    const tNetworkTrafficTitle* found = nullptr;
    // An occupant that is null, is no network piece or carries no listed network leaves the title
    // untouched and still gets the no-volume text below.
    if (occupant && occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece)
        found = FindNetworkTrafficTitle(piece);
    if (found)
    {
        SetTipText(title, found->title);
        uint32 x = 0;
        uint32 z = 0;
        piece->GetOccupiedCell(x, z);
        // Types with zero volume add no line, so the tip shows only the traffic present on this
        // cell.
        for (const tListedTravelType& listed : ListedTravelTypes(found->network))
            if (const uint16 volume = CellVolume(x, z, listed.travelType, secondRoute))
                cVQMQueryRoutes::AppendVolumeLine(listed.text, volume, text);
    }
    if (text.Strlen() == 0)
        SetTipText(text, cVQMQueryRoutes::kNoVolumeText);
}

uint16 cVQMQueryTrafficTips::CellVolume(uint32 x, uint32 z, uint32 travelType, bool secondRoute) const
{
    if (!mSources.traffic)
        return 0;
    // The coordinates are narrowed to 8 bits in the call below, so only cells 0 to 255 pass
    // unchanged.
    const auto type = cIVQMTrafficSimulator::TravelType(travelType);
    return mSources.traffic->GetTrafficEdgeDensity(uint8(x), uint8(z), type, secondRoute).mTotal;
}

void cVQMQueryTrafficTips::GetBuildingOccupantTrafficInfo(cIVQMOccupant* building, bool secondRoute,
                                                          cVQMQueryTipBuilder::Tip& tip) const
{
    std::vector<uint32> groups;
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    cIVQMLot* lot = mSources.lots && holder ? mSources.lots->GetOccupantLot(building) : nullptr;
    // Leaving here keeps the tip exactly as the caller passed it.
    if (!lot || !cKZPropertyHelp::GetPropertyValue(holder, cIVQMOccupant::kOccupantGroupsProperty, groups))
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    cVQMQueryRoutes routes(mSources);
    // Holds for every count below except the station row, which replaces it.
    routes.SetRouteFilter(cVQMQueryRoutes::kStepsButSubway);
    for (const tBuildingTrafficRow& row : kBuildingTrafficRows)
    {
        if (!HasGroup(groups, row.group))
            continue;
        // Only this row counts the trips starting from the lot itself; the other rows count trips
        // through the lot's cells.
        if (row.group == kOwnTripsGroup)
            routes.CalculateTripVolumeFromTrafficPaths(lot, tip.text);
        else if (row.group == kStationGroup)
        {
            // The filter must change before the count, since the count on the next line is what
            // uses it. This is also the only branch that passes the caller's secondRoute on; the
            // other cell counts use false.
            routes.SetRouteFilter(cVQMQueryRoutes::kEveryStep);
            routes.CalculateTripVolumeFromTrafficPaths(cells, tip.text, secondRoute);
        }
        else
            routes.CalculateTripVolumeFromTrafficPaths(cells, tip.text, false);
        // Chosen after the count because StationTitle looks at whether the text was filled.
        const uint32 title = row.group == kStationGroup ? StationTitle(groups, tip.text) : row.title;
        if (title != 0)
            SetTipText(tip.title, title);
        tip.background = row.group == kServiceGroup ? ServiceBackground(groups) : row.background;
        return;
    }
    // Reached only when no table row matched, so a port that also has a listed group has already
    // returned from the loop.
    if (!HasAnyGroup(groups, {kPortGroups[0], kPortGroups[1]}))
        return;
    routes.CalculateTripVolumeFromTrafficPaths(cells, tip.text, false);
    if (tip.text.Strlen() == 0)
        return;
    SetTipText(tip.title, kTransitTipTitle);
    tip.background = kPortBackground;
}
