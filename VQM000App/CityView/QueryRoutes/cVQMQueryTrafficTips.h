#pragma once
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/CityView/QueryTool/VQMQueryTips.h"

class cIVQMNetworkOccupant;
class cIVQMOccupant;

// The traffic query's hover tips: how many travel through a building's
// lot, or over a network piece's cell, by travel type.
class cVQMQueryTrafficTips
{
public:
    static constexpr uint32 kRoadTitle = 0x6A5589D4;

    explicit cVQMQueryTrafficTips(const cVQMQueryRoutes::Sources& sources) : mSources(sources) {}

    // Title, text and background by the building's first known group;
    // nothing without groups or a lot.
    void GetBuildingOccupantTrafficInfo(cIVQMOccupant* building, bool secondRoute,
                                        cVQMQueryTipBuilder::Tip& tip) const;
    // Title by the piece's network, text by the traffic over its cell.
    void GetNetworkOccupantTrafficInfo(cIVQMOccupant* piece, bool secondRoute, cIHBString& title,
                                       cIHBString& text) const;

    // The title's text instance by the first network the piece carries,
    // roads first; 0 for pipes and power lines.
    static uint32 NetworkTrafficTitle(cIVQMNetworkOccupant* piece);

private:
    uint16 CellVolume(uint32 x, uint32 z, uint32 travelType, bool secondRoute) const;

    cVQMQueryRoutes::Sources mSources;
};
