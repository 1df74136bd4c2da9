/*
 * Shares the office workers of each traffic subnetwork among the airports serving it.
 * DoMonthlyTick leaves the result in each port's mTrips, from which the base classes draw usage
 * and totals. Upgrade offers go out as advisor events, and a message of one of those types comes
 * back through DoOwnMessage to grow the ports.
 */
#include "VQMSim/Ports/cVQMAirportDeveloper.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <vector>

cVQMAirportDeveloper::cVQMAirportDeveloper()
    : cJXAddedFaces(
          {kCLSID, kSimulatorType, kTuningInstance, kZoneType, kHistoryID, kDepartmentID, kOccupantGroup},
          kDepartmentName,
          {kUpgradeEvents[0][0], kUpgradeEvents[0][1], kUpgradeEvents[1][0], kUpgradeEvents[1][1],
           kUpgradeEvents[2][0], kUpgradeEvents[2][1]})
{
}

uint32 cVQMAirportDeveloper::GetNumAirports(ePortSize size)
{
    return size == 0 ? uint32(GetPortLots().size()) : GetNumPortsBySize(size);
}

uint32 cVQMAirportDeveloper::UpgradeEvent(int32 size, uint32 stage)
{
    if (size < 1 || size > int32(kUpgradeEvents.size()))
        return 0;
    // Size 2 at stage 3 picks row 1, column 1; all stages after the first share an offer.
    return kUpgradeEvents[size_t(size - 1)][stage == 0 ? 0 : 1];
}

void cVQMAirportDeveloper::SendAdvisorUpgradeMessage(cPortLot& portLot)
{
    SendAdvisorMessage(UpgradeEvent(portLot.GetType().GetPortSize(), portLot.GetStage()));
}

void cVQMAirportDeveloper::DoOwnMessage(cIHBMessage2*)
{
    GrowPortsToNextStage();
}

void cVQMAirportDeveloper::DoMonthlyTick()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (GetPortLots().empty() || !traffic)
        return;
    std::vector<uint32> offices2, offices3;
    traffic->GetOccupantCountForAllSubnetworks(kOfficeWealth2, offices2);
    traffic->GetOccupantCountForAllSubnetworks(kOfficeWealth3, offices3);
    // The shorter list sets the limit, so both can be indexed by the same subnetwork.
    const size_t subnetworks = std::min(offices2.size(), offices3.size());
    std::vector<std::vector<cPortLot*>> served(subnetworks);
    std::vector<uint32> ofLot;
    for (const auto& portLot : GetPortLots())
    {
        // Reset even for airports without a lot or subnetwork, because the shares below are added
        // up over all subnetworks served.
        portLot->mTrips = 0;
        ofLot.clear();
        if (cIVQMLot* lot = LotOf(*portLot); lot && traffic->GetSubnetworksForLot(lot, ofLot))
            for (uint32 subnetwork : ofLot)
                if (subnetwork < subnetworks)
                    served[subnetwork].push_back(portLot.get());
    }
    const float funding = GetFundingRatio();
    for (size_t i = 0; i < subnetworks; ++i)
    {
        uint64 capacities = 0;
        for (const cPortLot* portLot : served[i])
            capacities += portLot->GetType().GetRule(portLot->GetStage()).tripCapacity;
        const uint32 funded = uint32(float(capacities) * funding);
        // Airports without funded capacity take nobody.
        if (funded == 0)
            continue;
        const float workers = float(uint64(offices2[i]) + offices3[i]);
        // Capacities of 300 and 100 at half funding give 200 funded in total; the airports' own
        // 150 and 50 then bring them 750 and 250 of 1000 workers. Trips may exceed the capacity
        // here and are limited when usage is asked for.
        for (cPortLot* portLot : served[i])
        {
            const uint32 own = FundedCapacity(portLot->GetType().GetRule(portLot->GetStage()).tripCapacity);
            portLot->mTrips += uint32(float(own) / float(funded) * workers);
        }
    }
}
