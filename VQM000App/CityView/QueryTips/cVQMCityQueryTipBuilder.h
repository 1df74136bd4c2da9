#pragma once
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryTerrainSummary.h"
#include "VQM000App/CityView/QueryTool/VQMQueryTips.h"

#include <optional>

class cIVQMPlumbingSimulator;

// The query tool's tips of the open city: a building's tip or, under the
// debug query, its developer figures; the titles of power poles and
// landfill tiles; the summaries of flora, props, network pieces and land.
class cVQMCityQueryTipBuilder : public cVQMQueryTipBuilder
{
public:
    static constexpr uint32 kPowerPoleTitle = 0x0A5BB9FD;
    static constexpr uint32 kLandfillTitle = 0x4A5BBA21;

    struct Sources
    {
        cVQMQueryBuildingTip::Sources building;
        cVQMQueryTerrainSummary::Sources terrain;
        cVQMQueryDebugTexts::Sources debug;
        cIVQMPlumbingSimulator* plumbing = nullptr;
        cVQMQueryRoutes::Sources routes;
    };
    static Sources CitySources();

    // Reads the city open at each tip.
    cVQMCityQueryTipBuilder() = default;
    explicit cVQMCityQueryTipBuilder(const Sources& sources);

    void BuildTip(cIVQMOccupant* occupant, bool debug, Tip& tip) override;
    void BuildTrafficTip(cIVQMOccupant* occupant, bool secondRoute, Tip& tip) override;
    void BuildTerrainTip(const float* position, bool debug, Tip& tip) override;

private:
    Sources Current() const;
    void BuildBuildingTip(const Sources& sources, cIVQMOccupant* building, Tip& tip) const;
    void BuildDebugBuildingTip(const Sources& sources, cIVQMOccupant* building, Tip& tip) const;

    std::optional<Sources> mFixedSources;
};
