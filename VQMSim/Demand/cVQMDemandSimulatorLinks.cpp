// The economy links: changes of one demand carried to the demands it links
// to, pass after pass until they settle, and the daily record of the
// active demands.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace
{
// Each developer type's active demand and the history it is recorded in.
constexpr std::pair<uint32, uint32> kActiveDemandHistory[] = {
    {0x21010, 0x2A67A399}, {0x21020, 0xAA67A3A0}, {0x21030, 0x8A67A3A4}, {0x23110, 0x0A67A3A9},
    {0x23120, 0xAA67A3AD}, {0x23130, 0xCA67A3B2}, {0x23320, 0xAA67A3B7}, {0x23330, 0x2A67A3BC},
    {0x24100, 0xEA67A3BF}, {0x24200, 0x0A67A3C4}, {0x24300, 0xEA67A3C8}, {0x24400, 0x8A67A3CC}};

// Strictly above, in either direction: a change equal to the threshold counts as settled, which
// lets the passes end instead of chasing ever smaller amounts.
bool AboveThreshold(float value)
{
    return std::fabs(value) > cVQMDemandSimulator::kLinkThreshold;
}
} // namespace

// True means that a pass ran without a change, or that there are no demands. After kMaxLinkPasses
// passes that still changed something it gives up, since demands linked in a circle could keep
// feeding each other.
bool cVQMDemandSimulator::DoDemandIndexLinks()
{
    if (mDemands.empty())
        return true;
    for (uint32 pass = 0; pass < kMaxLinkPasses; ++pass)
        if (!DoDemandIndexLinksPass())
            return true;
    LogStillChanging();
    return false;
}

bool cVQMDemandSimulator::DoDemandIndexLinksPass()
{
    // Cleared for each pass, so after the last one it names just the demands that had still not
    // settled, which is what LogStillChanging prints.
    mChangingIds.clear();
    for (auto& [id, demand] : mDemands)
        if (PropagateLinksOf(id, *demand))
            mChangingIds.push_back(id);
    return !mChangingIds.empty();
}

// The links found are those this demand declares, and their direction depends on the kind. The
// pair kinds push this demand's new amounts into link.source, the cap limits link.source, and the
// sum pulls the values of link.source into this demand.
bool cVQMDemandSimulator::PropagateLinksOf(uint32 id, cIVQMDemand& demand)
{
    bool changing = false;
    bool sums = false;
    float supplySum = 0.0f, demandSum = 0.0f;
    const auto [first, last] = mEconomyLinks.equal_range(id);
    for (auto entry = first; entry != last; ++entry)
    {
        const EconomyLink& link = entry->second;
        cIVQMDemand* source = FindDemand(link.source);
        if (!source)
            continue;
        switch (link.kind)
        {
        case kLinkSupplyToSupply:
        case kLinkSupplyToDemand:
        case kLinkDemandToDemand:
        {
            const float v = link.factor * (link.kind == kLinkDemandToDemand ? demand.QueryNewDemand()
                                                                            : demand.QueryNewSupply());
            if (!AboveThreshold(v))
                break;
            if (link.kind == kLinkSupplyToSupply)
                source->AddToSupplyValue(v);
            else
                source->AddToDemandValue(v);
            changing = true;
            break;
        }
        case kLinkCap:
        {
            // Demand 30 against supply 40 caps at 0.75, and demand of 40 or more caps at 1. The
            // floor of 0.01 keeps an empty supply from dividing by zero. Setting a cap does not
            // ask for another pass.
            const float s = std::max(0.01f, demand.QuerySupplyValue());
            const float d = std::max(0.0f, demand.QueryDemandValue());
            source->SetDemandCap(VQMPercentage(d < s ? d / s : 1.0f));
            break;
        }
        case kLinkSum:
            sums = true;
            supplySum += source->QuerySupplyValue();
            demandSum += source->QueryDemandValue();
            break;
        default:
            break;
        }
    }
    // Comes after the links have read the new amounts and before the sums are corrected, so that a
    // correction falls into the next cycle; changing then asks for another pass to carry it on.
    demand.EndOfCycle();
    if (!sums)
        return changing;
    // Sources of 10 and 25 against a held supply of 30 give a change of 5, which brings it to
    // their sum.
    const float supplyChange = supplySum - demand.QuerySupplyValue();
    const float demandChange = demandSum - demand.QueryDemandValue();
    if (AboveThreshold(supplyChange))
    {
        demand.AddToSupplyValue(supplyChange);
        changing = true;
    }
    if (AboveThreshold(demandChange))
    {
        demand.AddToDemandValue(demandChange);
        changing = true;
    }
    return changing;
}

void cVQMDemandSimulator::LogStillChanging()
{
    std::string ids;
    for (const uint32 id : mChangingIds)
    {
        // Room for a space, 0x, eight hex digits and the terminating null, 12 characters in all.
        char text[16];
        std::snprintf(text, sizeof text, "%s0x%X", ids.empty() ? "" : " ", id);
        ids += text;
    }
    VQMAppLogNote("Demand links still changing after the last pass, stopped", cJXString(ids.c_str()));
}

void cVQMDemandSimulator::DoDailySimulation()
{
    // The links run first so that the record holds the values after they are carried, even on a
    // day when they did not settle.
    DoDemandIndexLinks();
    RecordActiveDemands();
}

void cVQMDemandSimulator::SetActiveDemandHistoryLengths() const
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    for (const auto& [id, key] : kActiveDemandHistory)
        history->SetHistoryDataQueueLength(key, 1);
}

void cVQMDemandSimulator::RecordActiveDemands() const
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    for (const auto& [id, key] : kActiveDemandHistory)
        if (const cIVQMDemand* demand = FindDemand(id))
            history->RecordHistoryData(key, VQMSimNumbers::Truncate<int32>(demand->QueryActiveDemandValue()));
}
