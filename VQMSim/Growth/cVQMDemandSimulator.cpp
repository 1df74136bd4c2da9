/*
 * Holds the city's demands by id and answers questions about supply, jobs, population and the
 * neutral tax rate from them. Init creates the demands from exemplars and reads the tuning, and
 * GetDemand runs it on first use. The map keeps a counted reference to each demand, and a demand
 * that leaves it is shut down first. Queries for an id that is not held count its supply as 0.
 */
#include "VQMSim/Growth/cVQMDemandSimulator.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"

#include <algorithm>
#include <limits>

namespace
{
// Truncated toward zero and held within 32 bits.
int32 DemandFigure(double value)
{
    // Widened to 64 bits before the clamp, so a value of 3000000000 becomes 2147483647 instead of
    // overflowing the cast.
    return int32(std::clamp<int64>(VQMTruncateToInt64(value), std::numeric_limits<int32>::min(),
                                   std::numeric_limits<int32>::max()));
}

// The census keys of residential types count residents, not jobs.
bool IsResidentialCensusKey(uint32 key)
{
    return key == 0x1011 || key == 0x1021 || key == 0x1031;
}
} // namespace

cVQMDemandSimulator::cVQMDemandSimulator() = default;

cVQMDemandSimulator::~cVQMDemandSimulator()
{
    // Does nothing after Shutdown, which leaves the map empty. It matters for demands held without
    // an Init, because Shutdown returns early then.
    ShutdownDemands(mDemands);
}

bool cVQMDemandSimulator::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDemandSimulator::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIVQMDemandSimulator*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    // The caller receives a counted reference and must release it; for an unknown interface the
    // out pointer is left as it was.
    AddRef();
    return true;
}

uint32 cVQMDemandSimulator::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMDemandSimulator::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    mRefCount = 0;
    // Runs before the delete, while the object is still whole.
    Shutdown();
    delete this;
    return 0;
}

bool cVQMDemandSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Marked first, so that a demand asked for while the exemplars are read
    // does not start a second Init.
    mbInitialized = true;
    CreateDemandsFromAllExemplars();
    mpCity = WL::spCity;
    // A loaded city keeps the offsets, connection values and census it came with; only a new one
    // starts from zero.
    if (!mbLoaded)
    {
        mOfficeOffset = mIndustryOffset = 0.0f;
        mOfficeConnectionValue = mFreightConnectionValue = 0.0f;
        for (const auto& keys : {kWorkforceKeys, kDeveloperCensusKeys})
            for (const uint32 key : keys)
                mOldCensus[key] = 0.0f;
    }
    ReadTuning();
    return true;
}

bool cVQMDemandSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first; a later GetDemand would therefore run Init again and build the demands anew.
    mbInitialized = false;
    mpCity = nullptr;
    ShutdownDemands(mDemands);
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

// Searches without adding an entry, and gives null for an unknown id. The pointer comes without a
// reference of its own, so it is good only while the map or the caller holds the demand.
cIVQMDemand* cVQMDemandSimulator::FindDemand(uint32 id) const
{
    const auto found = mDemands.find(id);
    return found == mDemands.end() ? nullptr : static_cast<cIVQMDemand*>(found->second);
}

void cVQMDemandSimulator::UpdateOccupantEffects(uint32, const VQMPercentage&, const VQMPercentage&)
{
    // Buildings' effects on the demands are read with the building types,
    // which the building development simulator does not list yet.
}

// Needs room for four floats and writes only indexes 1 to 3, one per wealth. Without an exemplar
// or its property they stay 0.
void cVQMDemandSimulator::CalculateJobsPerUnitOfDemand(float* jobs, uint32 demandIndex, uint32 offset)
{
    jobs[1] = jobs[2] = jobs[3] = 0.0f;
    const auto exemplar = LoadExemplar(kDemandExemplarGroup, demandIndex + offset);
    std::vector<uint32> pairs;
    if (!exemplar ||
        !cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kLinkSupplyToDemand, pairs))
        return;
    // The list runs in pairs of a demand id and a number in hundredths: with offset 0, the pair
    // 0x2020 and 150 sets jobs[2] to 1.5. A last value without a partner is skipped.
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
    // A supply of 200 with 0.5, 0.25 and 0 jobs per unit gives 150. The cut to a whole number
    // comes last, so fractions of the three wealths add up first.
    return DemandFigure(double(SupplyOf(censusKey)) * (jobs[1] + jobs[2] + jobs[3]));
}

float cVQMDemandSimulator::GetNeutralTaxRate()
{
    // Without the curve the city has no neutral rate; the tax pass then
    // takes its smallest one.
    if (!mTuning.neutralTaxRateCurve)
        return 0.0f;
    return mTuning.neutralTaxRateCurve->GetOutputValue(SupplyOf(0x1001) + SupplyOf(0x3001) +
                                                       SupplyOf(0x4001));
}

void cVQMDemandSimulator::GetLocalPopulationSummary(std::map<uint32, int32>& populations)
{
    populations.clear();
    for (const auto& [id, demand] : mDemands)
    {
        // The demand's region use picks which of its two figures is reported; a demand with any
        // other use is left out of the result.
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

bool cVQMDemandSimulator::DoMessage(cIHBMessage2*)
{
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
    // A new id gets an empty holder here, so there is nothing to shut down. An older demand is
    // shut down while the holder still keeps it alive, and the assignment below then lets it go.
    cJXAutoRefCount<cIVQMDemand>& held = mDemands[id];
    // Holding the same demand again must not shut it down.
    if (held && held != demand)
        held->Shutdown();
    held = demand;
}

void cVQMDemandSimulator::ShutdownDemands(tDemands& demands)
{
    for (auto& [id, demand] : demands)
        if (demand)
            demand->Shutdown();
    // Dropped only after all were shut down; the empty map makes a second call harmless.
    demands.clear();
}
