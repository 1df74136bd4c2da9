/*
 * Runs the tract developer's life and supplies small helpers for its growth passes. Init reads the
 * tuning, takes hold of the simulation components and only then joins the city's clock; Shutdown
 * leaves the clock first and then empties the working state. In between, the new-year message
 * moves the building styles on. Candidate sites come from a pool shared by all instances and go
 * back to it when the list is cleared.
 */
#include "VQMSim/Growth/cVQMTractDeveloper.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMLotSizesFilter.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <tuple>

namespace
{
// Indexed by outcome value, so the order must match the Outcome values: 0 is the unknown failure
// and 27, the last of 28, is success.
constexpr const char* kTractOutcomeTexts[cVQMTractDeveloper::kOutcomeCount] = {
    "unknown failure",
    "nothing to reoccupy",
    "monopoly piece",
    "no lot",
    "lot not ready",
    "no lot configuration",
    "wrong zone",
    "wrong purpose",
    "wrong wealth",
    "wrong style",
    "too steep",
    "no building big enough",
    "stage too small",
    "all buildings too big",
    "stage too big",
    "resident has different purpose",
    "resident has different wealth",
    "not bigger than existing stage",
    "historical",
    "just built recently",
    "not enough construction resources",
    "poor roads",
    "wrong land value",
    "no fire coverage",
    "no park",
    "no water",
    "no power",
    "success",
};
// The pool grows by this many records when it runs dry.
constexpr int kCandidatePoolGrowth = 10;
} // namespace

std::vector<std::unique_ptr<cVQMTractDeveloper::CandidateLot>> cVQMTractDeveloper::sPool;

// Compares x, then z, so (3, 9) comes before (4, 1); the address decides only between lots at the
// same location, so that a set keeps both. Each comparison asks the lots for their location, so a
// lot must stay valid and in place while it is a key.
bool cVQMTractDeveloper::LotOrder::operator()(cIVQMLot* a, cIVQMLot* b) const
{
    int ax = 0, az = 0, bx = 0, bz = 0;
    a->GetLocation(ax, az);
    b->GetLocation(bx, bz);
    return std::tie(ax, az, a) < std::tie(bx, bz, b);
}

bool cVQMTractDeveloper::ConfigurationOrder::operator()(cIVQMLotConfiguration* a,
                                                        cIVQMLotConfiguration* b) const
{
    const uint32 aID = a->GetID();
    const uint32 bID = b->GetID();
    return std::tie(aID, a) < std::tie(bID, b);
}

cVQMTractDeveloper::cVQMTractDeveloper() = default;

// Shutdown returns at once if Init never succeeded, so filters and candidates are released here as
// well; after a full Shutdown both are already empty.
cVQMTractDeveloper::~cVQMTractDeveloper()
{
    Shutdown();
    ClearCandidateList();
    ReleaseFilters();
}

bool cVQMTractDeveloper::Init()
{
    if (mbInitialized)
        return true;
    cJXString what;
    what.Sprintf("class 0x%08X", kCLSID);
    VQMAppLogNote("The city made its tract developer", what);
    ReadTuning();
    if (!TakeReferences())
        return false;
    mLinks.JoinClock(WL::spCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalYear});
    mbInitialized = true;
    return true;
}

// All or nothing: one missing component drops the references taken so far. Init then fails without
// setting its flag, so it can be called again.
bool cVQMTractDeveloper::TakeReferences()
{
    const std::initializer_list<cIHBUnknown*> components = {WL::spCity,         WL::spBuildingDevelopmentSim,
                                                            WL::spLandValueSim, WL::spLotConfigurationManager,
                                                            WL::spLotDeveloper, WL::spLotManager,
                                                            WL::spPlumbingSim,  WL::spPowerSim,
                                                            WL::spTrafficSim,   WL::spZoneManager,
                                                            WL::spMS2};
    mReferences.clear();
    for (cIHBUnknown* component : components)
    {
        if (!component)
        {
            mReferences.clear();
            return false;
        }
        mReferences.emplace_back(component);
    }
    return true;
}

bool cVQMTractDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mLinks.LeaveClock(WL::spCity);
    // Unregistering needs the configuration manager, so the filters go while the references still
    // hold it.
    ReleaseFilters();
    mReferences.clear();
    ClearCandidateList();
    mGrowthDatabase.clear();
    mCurrentGrowthAttempt = GrowthAttemptRecord{};
    return true;
}

bool cVQMTractDeveloper::DoMessage(cIHBMessage2* message)
{
    if (message->GetType() == cVQMSimulator::kMsgNewYear)
        AdvanceStyleYear();
    return true;
}

const cIVQMBuildingOccupant::BuildingProfile* cVQMTractDeveloper::ProfileOf(uint32 buildingType)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator && buildingType != 0 ? simulator->GetBuildingProfilePtr(buildingType) : nullptr;
}

// Both corners are inclusive: with shift 2, tract 3 covers cells 12 to 15. Without a developer or
// a map the shift is 0 and the tract is a single cell.
VQMRect<int> cVQMTractDeveloper::TractCells(cIVQMGrowthDeveloper* developer, int32 tractX, int32 tractZ)
{
    cIVQMSimGrid<int16>* desirability = developer ? developer->GetDesirabilityMap() : nullptr;
    const int32 shift = desirability ? desirability->GetTractShift() : 0;
    return {tractX << shift, tractZ << shift, ((tractX + 1) << shift) - 1, ((tractZ + 1) << shift) - 1};
}

void cVQMTractDeveloper::ReleaseFilters()
{
    if (cIVQMLotConfigurationManager* manager = WL::spLotConfigurationManager)
    {
        // Clearing the map frees the filters whatever references remain, so the manager must let
        // go of each one first.
        for (const auto& [key, filter] : mFilters)
            manager->UnregisterLotConfigurationFilter(filter.get());
    }
    mFilters.clear();
}

const char* cVQMTractDeveloper::GetOutcomeText(uint32 outcome)
{
    return outcome < uint32(kOutcomeCount) ? kTractOutcomeTexts[outcome] : kTractOutcomeTexts[0];
}

cVQMTractDeveloper::CandidateLot* cVQMTractDeveloper::NewCandidateLot()
{
    if (sPool.empty())
    {
        for (int i = 0; i < kCandidatePoolGrowth; ++i)
            sPool.push_back(std::make_unique<CandidateLot>());
    }
    // The caller gets a bare pointer and must give it back exactly once through
    // DeleteCandidateLot. Records are reset here, not on return, so one in the pool still carries
    // its old values.
    CandidateLot* candidate = sPool.back().release();
    sPool.pop_back();
    *candidate = CandidateLot{};
    return candidate;
}

void cVQMTractDeveloper::DeleteCandidateLot(CandidateLot* candidate)
{
    sPool.emplace_back(candidate);
}

void cVQMTractDeveloper::ClearCandidateList()
{
    for (CandidateLot* candidate : mCandidates)
        DeleteCandidateLot(candidate);
    mCandidates.clear();
}

// Stores the lot without a reference, so the caller must keep it held. The record isn't added to
// mCandidates, and its capacities, rectangle and network counts stay at their defaults.
cVQMTractDeveloper::CandidateLot* cVQMTractDeveloper::NewCandidateFromLot(int32 kind, cIVQMLot* lot)
{
    CandidateLot* candidate = NewCandidateLot();
    candidate->mKind = kind;
    candidate->mpLot = lot;
    lot->GetLocation(candidate->mX, candidate->mZ);
    lot->GetSize(candidate->mSizeX, candidate->mSizeZ);
    candidate->mFacing = lot->GetFacing();
    return candidate;
}

cIVQMTractDeveloper::Outcome cVQMTractDeveloper::Count(OutcomeRow row, Outcome outcome)
{
    if (outcome < uint32(kOutcomeCount))
        ++mOutcomeStats[row][outcome];
    return outcome;
}
