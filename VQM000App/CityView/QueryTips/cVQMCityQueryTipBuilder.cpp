/*
 * Chooses what a query tip says by the occupant's type and passes the work to the classes that
 * know each subject. Each public build method first obtains its data sources through Current,
 * which returns either the fixed set given at construction or a fresh reading of the open city.
 * Results go into the caller's Tip; a null occupant or position, or an occupant type that is not
 * handled, leaves it untouched.
 */
#include "VQM000App/CityView/QueryTips/cVQMCityQueryTipBuilder.h"

#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/QueryRoutes/cVQMQueryTrafficTips.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryOccupantSummaries.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

cVQMCityQueryTipBuilder::Sources cVQMCityQueryTipBuilder::CitySources()
{
    Sources sources;
    sources.building = cVQMQueryBuildingTip::CitySources();
    sources.terrain = cVQMQueryTerrainSummary::CitySources();
    sources.debug = cVQMQueryDebugTexts::CitySources();
    // Plumbing is kept at this level because BuildTip passes it straight to the network piece
    // summary.
    sources.plumbing = WL::spPlumbingSim;
    sources.routes = cVQMQueryRoutes::CitySources();
    return sources;
}

cVQMCityQueryTipBuilder::cVQMCityQueryTipBuilder(const Sources& sources) : mFixedSources(sources) {}

cVQMCityQueryTipBuilder::Sources cVQMCityQueryTipBuilder::Current() const
{
    // Without fixed sources the city's pointers are read again on each call, so no simulator
    // pointer is kept here from one tip to the next.
    return mFixedSources ? *mFixedSources : CitySources();
}

void cVQMCityQueryTipBuilder::BuildTip(cIVQMOccupant* occupant, bool debug, Tip& tip)
{
    if (!occupant)
        return;
    // One snapshot serves the whole tip, so its parts all read the same sources.
    const Sources sources = Current();
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
        if (debug)
            BuildDebugBuildingTip(sources, occupant, tip);
        else
            BuildBuildingTip(sources, occupant, tip);
        break;
    case cIVQMOccupant::kTypePowerPole:
        tip.title = cWLString(cVQMQueryHeadlines::kTextGroup, kPowerPoleTitle, true);
        break;
    case cIVQMOccupant::kTypeLandfill:
        tip.title = cWLString(cVQMQueryHeadlines::kTextGroup, kLandfillTitle, true);
        break;
    case cIVQMOccupant::kTypeFlora:
        cVQMQueryOccupantSummaries::GetFloraOccupantSummaryInfo(occupant, tip.title);
        break;
    case cIVQMOccupant::kTypeProp:
        cVQMQueryOccupantSummaries::GetPropOccupantSummaryInfo(occupant, tip.title);
        break;
    case cIVQMOccupant::kTypeNetwork:
        cVQMQueryOccupantSummaries::GetNetworkOccupantSummaryInfo(occupant, debug, sources.plumbing,
                                                                  tip.title, tip.text);
        break;
    default:
        break;
    }
}

void cVQMCityQueryTipBuilder::BuildTrafficTip(cIVQMOccupant* occupant, bool secondRoute, Tip& tip)
{
    if (!occupant)
        return;
    // The tips object stores its own copy of the routes sources, so the temporary from Current may
    // end with this statement.
    const cVQMQueryTrafficTips tips(Current().routes);
    // Buildings can receive a background as well and so get the whole tip, while network pieces
    // fill only title and text.
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        tips.GetBuildingOccupantTrafficInfo(occupant, secondRoute, tip);
    else if (occupant->GetType() == cIVQMOccupant::kTypeNetwork)
        tips.GetNetworkOccupantTrafficInfo(occupant, secondRoute, tip.title, tip.text);
}

// The unnamed flag is the debug one; land reads the same with or without it.
void cVQMCityQueryTipBuilder::BuildTerrainTip(const float* position, bool, Tip& tip)
{
    if (position)
        cVQMQueryTerrainSummary(Current().terrain).GetTerrainSummaryInfo(position, tip.title, tip.text);
}

void cVQMCityQueryTipBuilder::BuildBuildingTip(const Sources& sources, cIVQMOccupant* building,
                                               Tip& tip) const
{
    // Build fills this as an output. Its textInstance is not copied to the tip because Build has
    // already turned it into text.
    cVQMQueryBuildingTip::Look look;
    cVQMQueryBuildingTip(sources.building).Build(building, tip.title, tip.text, look);
    tip.background = look.background;
    tip.meterIcon = look.meterIcon;
    tip.meterValue = look.meterValue;
}

void cVQMCityQueryTipBuilder::BuildDebugBuildingTip(const Sources& sources, cIVQMOccupant* building,
                                                    Tip& tip) const
{
    // No background: the figures show as cursor text.
    if (const cIKZPropertyHolder* holder = building->AsPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, cVQMQueryOccupantSummaries::kExemplarNameProperty,
                                          tip.title);
    const cVQMQueryDebugTexts texts(sources.debug);
    texts.DescribeBuilding(building, tip.text);
    // The building's own description is in the text by now and stays there when no lot is found;
    // only the figures that need a cell are left out.
    cIVQMLot* lot = sources.building.lots ? sources.building.lots->GetOccupantLot(building) : nullptr;
    if (!lot)
        return;
    int x = 0;
    int z = 0;
    // The population, demand and zone figures all use this one cell, so for a lot of several cells
    // they describe its centre and not the whole lot.
    cVQMQueryLotHeadlines::CenterCell(lot, x, z);
    texts.DescribePopulation(x, z, tip.text);
    texts.DescribeDemand(x, z, tip.text);
    float center[3] = {};
    lot->GetCenter(center);
    cIVQMZoneManager* zones = sources.debug.zones;
    // Without a zone manager the cell is described as unzoned, and the rest of the description is
    // still written.
    texts.DescribeCell(zones ? zones->GetZoneType(x, z) : cIVQMZoneManager::kUnzoned, center, tip.text);
}
