/*
 * Runs the life of a city's demands, answers queries about them and routes messages to the
 * simulation steps. Init builds the demand table from exemplars, takes its references and joins
 * the clock; from then on DoMessage drives the census, the daily and monthly work and the link
 * passes. Shutdown undoes this in an order that keeps each reference until its last use. The
 * queries read supplies from the shared table, where a missing demand counts as zero.
 */
#include "VQMSim/Demand/cVQMDemandSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <limits>

namespace
{
// Truncated toward zero and held within 32 bits.
int32 DemandFigure(double value)
{
    // The clamp comes before the narrowing: 3e9 gives 2147483647, and -2.7 gives -2.
    return int32(std::clamp<int64>(VQMTruncateToInt64(value), std::numeric_limits<int32>::min(),
                                   std::numeric_limits<int32>::max()));
}

// The census keys of residential types count residents, not jobs.
bool IsResidentialCensusKey(uint32 key)
{
    return key == 0x1011 || key == 0x1021 || key == 0x1031;
}
} // namespace

// One table serves all cities, so Shutdown of a single city leaves it alone.
cVQMDemandSimulator::tAgentEffectMap cVQMDemandSimulator::mAgentEffectMap;
cVQMStaticShutdown cVQMDemandSimulator::sStatics(&cVQMDemandSimulator::StaticShutdown);

cVQMDemandSimulator::cVQMDemandSimulator() = default;

// Covers an object destroyed without Shutdown; after a Shutdown the demand table is already empty.
cVQMDemandSimulator::~cVQMDemandSimulator()
{
    mLinks.Unsubscribe(mpMessageServer);
    ShutdownDemands(mDemands);
}

void cVQMDemandSimulator::StaticInit()
{
    if (!sStatics.Start())
        return;
    mAgentEffectMap.clear();
}

bool cVQMDemandSimulator::StaticShutdown(void*)
{
    mAgentEffectMap.clear();
    sStatics.Finish();
    return true;
}

bool cVQMDemandSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Marked first, so that a demand asked for while the exemplars are read
    // does not start a second Init.
    mbInitialized = true;
    StaticInit();
    CreateDemandsFromAllExemplars();
    // Must precede ResetCensusScan, which takes the size of the scan from the city.
    mpCity = WL::spCity;
    ResetCensusScan();
    // A saved city takes its census at once; a new one waits for the month.
    mCensusPhase = mbLoaded ? kCensusStart : kCensusDone;
    // A loaded city keeps the offsets, connection values and census that came with its record.
    if (!mbLoaded)
    {
        mOfficeOffset = mIndustryOffset = 0.0f;
        mOfficeConnectionValue = mFreightConnectionValue = 0.0f;
        ZeroCensusInfo(mOldCensus);
    }
    // Must come before Subscribe, since this is where the message server is obtained.
    TakeReferences();
    ReadSimulatorTunableValues();
    ResetRegionalDemands(true);
    SetActiveDemandHistoryLengths();
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalDay,
                      cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalIdle});
    // Runs last, when the demands, the tuning and the regional values that the links work on are
    // in place.
    DoDemandIndexLinks();
    return true;
}

void cVQMDemandSimulator::ResetCensusScan()
{
    const int32 cellsX = mpCity ? mpCity->CellCountX() : 0;
    const int32 cellsZ = mpCity ? mpCity->CellCountZ() : 0;
    // The rectangle's corners are inclusive: 64 by 64 cells give 0, 0, 63, 63. Without a city it
    // shrinks to the single cell 0, 0.
    mCensusScan = ScanningIterator(cJXRect{0, 0, std::max(0, cellsX - 1), std::max(0, cellsZ - 1)});
}

void cVQMDemandSimulator::ZeroCensusInfo(tCensus& census)
{
    // Creates the entries as well as zeroing them; keys outside the two lists are left as they
    // are.
    for (const auto& keys : {kWorkforceKeys, kDeveloperCensusKeys})
        for (const uint32 key : keys)
            census[key] = 0.0f;
}

void cVQMDemandSimulator::TakeReferences()
{
    mpLotManager = WL::spLotManager;
    mpResidentialSimulator = WL::spResidentialSim;
    mpBuildingDevelopmentSimulator = WL::spBuildingDevelopmentSim;
    mpNeighborsSimulator = WL::spNeighborsSim;
    mpOrdinanceSimulator = WL::spOrdinanceSim;
    // Taken once and kept: ReleaseReferences does not drop it, so the destructor can still
    // unsubscribe.
    if (!mpMessageServer)
        mpMessageServer = WL::spMS2;
}

void cVQMDemandSimulator::ReleaseReferences()
{
    mpCity = nullptr;
    mpBuildingDevelopmentSimulator = nullptr;
    mpResidentialSimulator = nullptr;
    mpLotManager = nullptr;
    mpNeighborsSimulator = nullptr;
    mpOrdinanceSimulator = nullptr;
}

bool cVQMDemandSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    // With the flag down a second Shutdown does nothing, but a later GetDemand would run Init
    // again.
    mbInitialized = false;
    // The clock and the messages are left first, because ReleaseReferences drops the city that
    // LeaveClock needs.
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(mpMessageServer);
    ReleaseReferences();
    ShutdownDemands(mDemands);
    mNewCensus.clear();
    mTuning.neutralTaxRateCurve.reset();
    mTuning.taxEffectCurve.reset();
    mOldCensus.clear();
    return true;
}

cIVQMDemand* cVQMDemandSimulator::GetDemand(uint32 id, uint32 offset)
{
    if (!mbInitialized)
        Init();
    return FindDemand(id + offset);
}

cIVQMDemand* cVQMDemandSimulator::FindDemand(uint32 id) const
{
    // A find, not operator[], which would add an empty entry that loops such as SimulationBegin's
    // would then dereference.
    const auto found = mDemands.find(id);
    return found == mDemands.end() ? nullptr : static_cast<cIVQMDemand*>(found->second);
}

void cVQMDemandSimulator::CalculateJobsPerUnitOfDemand(float* jobs, uint32 demandIndex, uint32 offset)
{
    // The caller's array needs four elements; jobs[0] is not touched. Zeroing first means that a
    // missing exemplar or property reads as no jobs.
    jobs[1] = jobs[2] = jobs[3] = 0.0f;
    const auto exemplar = LoadExemplar(kDemandExemplarGroup, demandIndex + offset);
    std::vector<uint32> pairs;
    if (!exemplar ||
        !cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kLinkSupplyToDemand, pairs))
        return;
    // The list holds pairs of demand ID and percentage, and an odd last value is ignored. With
    // offset 0, the pair 0x2020, 150 sets jobs[2] to 1.5.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    {
        for (uint32 wealth = 1; wealth <= 3; ++wealth)
            if (pairs[i] == offset + 0x2000 + 0x10 * wealth)
                jobs[wealth] = float(pairs[i + 1]) / 100.0f;
    }
}

int32 cVQMDemandSimulator::GetJobsBySensus(uint32 censusKey)
{
    if (IsResidentialCensusKey(censusKey))
        return 0;
    float jobs[4] = {};
    CalculateJobsPerUnitOfDemand(jobs, censusKey, 0);
    // A supply of 200 with 0.5, 0.25 and 0 jobs per unit gives 150.
    return DemandFigure(double(SupplyOf(censusKey)) * (jobs[1] + jobs[2] + jobs[3]));
}

float cVQMDemandSimulator::GetNeutralTaxRate()
{
    // Without the curve the city has no neutral rate; the tax pass then
    // takes its smallest one.
    if (!mTuning.neutralTaxRateCurve)
        return 0.0f;
    // The curve's input is the sum of the three supplies, not a rate for each.
    return mTuning.neutralTaxRateCurve->GetOutputValue(SupplyOf(0x1001) + SupplyOf(0x3001) +
                                                       SupplyOf(0x4001));
}

void cVQMDemandSimulator::GetLocalPopulationSummary(std::map<uint32, int32>& populations)
{
    // Whatever the caller's map held is discarded; demands with neither region use are left out.
    populations.clear();
    for (const auto& [id, demand] : mDemands)
    {
        if (demand->GetRegionUse() == cIVQMDemand::kRegionUseDemand)
            populations[id] = DemandFigure(demand->QueryDemandValue());
        else if (demand->GetRegionUse() == cIVQMDemand::kRegionUseSupply)
            populations[id] = DemandFigure(demand->QuerySupplyValue());
    }
}

float cVQMDemandSimulator::SupplyOf(uint32 id) const
{
    const cIVQMDemand* demand = FindDemand(id);
    return demand ? demand->QuerySupplyValue() : 0.0f;
}

bool cVQMDemandSimulator::DoMessage(cIHBMessage2* message)
{
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin:
        for (auto& [id, demand] : mDemands)
            demand->SimulationBegin();
        break;
    case cVQMSimulator::kMsgNewDay:
        // The census gets a small slice each day before the daily work, so it advances even when
        // no idle message arrives.
        DoIdle(kDailyCensusMilliseconds);
        DoDailySimulation();
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        break;
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        // The message's third data value is the time budget in milliseconds.
        DoIdle(uint32(standard.GetData3()));
        break;
    case kMsgLotStateChanged:
        DoLotStateChanged(standard);
        break;
    case kMsgConnectionMade:
    case kMsgConnectionRemoved:
        ResetRegionalDemands(false);
        break;
    case kMsgCityAboutToBeSaved:
        // The second pass commits what the first one left pending, so the
        // record holds settled values.
        DoDemandIndexLinks();
        DoDemandIndexLinks();
        break;
    case kMsgReadTuning:
        ReadSimulatorTunableValues();
        break;
    default:
        break;
    }
    return true;
}

bool cVQMDemandSimulator::AddDemandToSimulator(cIVQMDemand* demand)
{
    if (!demand)
        return false;
    ReplaceDemand(demand->GetId(), demand);
    return true;
}

void cVQMDemandSimulator::ReplaceDemand(uint32 id, cIVQMDemand* demand)
{
    // Creates an empty entry for a new ID, which is why the pointer is tested before the old
    // demand is shut down.
    cJXAutoRefCount<cIVQMDemand>& held = mDemands[id];
    // Holding the same demand again must not shut it down.
    if (held && held != demand)
        held->Shutdown();
    held = demand;
}

void cVQMDemandSimulator::ShutdownDemands(tDemands& demands)
{
    // Every demand is shut down while the table still holds them all; only then are the references
    // dropped.
    for (auto& [id, demand] : demands)
        if (demand)
            demand->Shutdown();
    demands.clear();
}
