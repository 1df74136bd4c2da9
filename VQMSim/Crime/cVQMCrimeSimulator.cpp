// The crime simulator as a city component: its set-up, its references, the
// messages it answers and the crime draws' generator.
#include "VQMSim/Crime/cVQMCrimeSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMFitSimGrid.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <ctime>

namespace
{
// Brings the crime simulator into and out of a city and routes the messages that drive it. Init
// reads the tuning, takes the references, joins the clock and the message server and fits the
// grids; Shutdown undoes this. DoMessage then advances the monthly pass by a step per day or idle
// message and passes on occupant, ordinance and exemplar changes. Random draws come from one
// generator shared by every city, which SetRandom can replace.
constexpr uint32 kCrimeSeedMix = 0x6C09C3F6;

// The local date and time in seconds, mixed; the mix alone when the clock
// gives no valid date.
uint32 CrimeRandomSeed()
{
    const std::time_t now = JXSeedTime();
    std::tm local{};
    if (now == std::time_t(-1) || !localtime_r(&now, &local))
        return kCrimeSeedMix;
    // timegm reads the local fields as if they were UTC, so the seed follows the local clock: two
    // hours ahead of UTC, the time 0 becomes 7200 before mixing.
    return uint32(timegm(&local)) ^ kCrimeSeedMix;
}

// Both statics are built on the first call. The generator comes first because the reseeding
// callback uses it, and so it is also destroyed last.
cJXRandomSuper& ProgramCrimeRandom()
{
    static cJXRandomSuper generator(CrimeRandomSeed());
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { generator.Seed(cVQMDailyReseed::SeedFor(day, kCrimeSeedMix)); });
    return generator;
}
} // namespace

// Null selects the program's generator.
cJXRandomSuper* cVQMCrimeSimulator::spRandom = nullptr;

cJXRandomSuper& cVQMCrimeSimulator::Random()
{
    return spRandom ? *spRandom : ProgramCrimeRandom();
}

void cVQMCrimeSimulator::SetRandom(cJXRandomSuper* generator)
{
    // Only the pointer is kept, so the caller's generator must outlive its use here.
    spRandom = generator;
}

cVQMCrimeSimulator::cVQMCrimeSimulator() = default;

cVQMCrimeSimulator::~cVQMCrimeSimulator() = default;

bool cVQMCrimeSimulator::Init()
{
    // A second call changes nothing and still reports success.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    StaticInit();
    // The tract size must be known before the grids are fitted, and the references must be taken
    // before the clock, the message server and the ordinance factor are used.
    ReadSimulatorTunableValues();
    TakeReferences();
    mLinks.JoinClock(
        mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
        {cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalIdle});
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    MakeGridsFitCity();
    if (!mbLoaded)
    {
        const int32 tractsX = mpCrimeGrid ? mpCrimeGrid->GetTractCountX() : 0;
        const int32 tractsZ = mpCrimeGrid ? mpCrimeGrid->GetTractCountZ() : 0;
        // The rectangle holds inclusive tract indices: 64 tracts give 0 to 63. Without a grid the
        // count is 0, and max keeps the last index from becoming -1.
        mTractIterator.SetRect(cJXRect{0, 0, std::max(tractsX - 1, 0), std::max(tractsZ - 1, 0)});
        // A loaded city's prop developer restores the registration from its
        // own record.
        if (cIVQMPropDeveloper* developer = WL::spPropDeveloper)
            developer->AddPropRequester(this);
    }
    // The hotspot is cleared for loaded cities too, so GetCrimeHotspot answers false until a tract
    // with crime is found again.
    mnHotspotX = mnHotspotZ = mnHotspotValue = 0;
    // A loaded city keeps the ordinances it had on.
    UpdateCrimeFactor();
    return true;
}

bool cVQMCrimeSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    if (cIVQMPropDeveloper* developer = WL::spPropDeveloper)
        developer->RemovePropRequester(this);
    ShutDownGrids();
    ReleaseReferences();
    mCrimeEvents.clear();
    // The server and the city are still needed for these two calls, which is why each is cleared
    // only afterwards and not in ReleaseReferences.
    mLinks.Unsubscribe(mpMessageServer);
    mpMessageServer = nullptr;
    mLinks.LeaveClock(mpCity);
    mpCity = nullptr;
    return true;
}

void cVQMCrimeSimulator::TakeReferences()
{
    mpCity = WL::spCity;
    mpMessageServer = WL::spMS2;
    mpOccupantManager = WL::spOccupantManager;
    mpOrdinanceSimulator = WL::spOrdinanceSim;
    mpPoliceSimulator = WL::spPoliceSim;
}

// Leaves the city and the message server alone; Shutdown clears them itself.
void cVQMCrimeSimulator::ReleaseReferences()
{
    mpPoliceSimulator = nullptr;
    mpOrdinanceSimulator = nullptr;
    mpOccupantManager = nullptr;
}

void cVQMCrimeSimulator::MakeGridsFitCity()
{
    VQMFitSimGrid(mpCrimeGrid, mnTractSize, kCrimeGridInstance);
    VQMFitSimGrid(mpCrimeEffectGrid, mnTractSize, kCrimeEffectGridInstance);
}

void cVQMCrimeSimulator::ShutDownGrids()
{
    // Walks pointers to the members, so that setting null clears the members and not copies. A
    // grid that was never made is skipped.
    for (tGrid* grid : {&mpCrimeGrid, &mpCrimeEffectGrid})
    {
        if (*grid)
            (*grid)->Shutdown();
        *grid = nullptr;
    }
}

// Without an ordinance simulator the factor is 1.
void cVQMCrimeSimulator::UpdateCrimeFactor()
{
    mfCrimeFactor =
        mpOrdinanceSimulator ? mpOrdinanceSimulator->GetCumulativeFactor(kOrdinanceFactorKey, 0) : 1.0f;
}

uint8 cVQMCrimeSimulator::GetAverageCrime() const
{
    // The mean lies within 0 to 255 unless a record says otherwise.
    return mfAverageCrime >= 0.0f && mfAverageCrime < 256.0f ? uint8(mfAverageCrime) : 0;
}

bool cVQMCrimeSimulator::GetCrimeHotspot(uint8* value, int32* x, int32* z) const
{
    // The caller's variables are left untouched when there is no hotspot.
    if (mnHotspotValue < 1)
        return false;
    if (value)
        *value = uint8(std::min(mnHotspotValue, 255));
    // The hotspot is kept in tracts and answered in cells: tract 5 with a tract size of 2 gives
    // cell 10.
    if (x)
        *x = mnHotspotX * mnTractSize;
    if (z)
        *z = mnHotspotZ * mnTractSize;
    return true;
}

// The mere presence of the property marks an occupant as ignored, whatever its value. A null
// occupant, or one without properties, is ignored as well.
bool cVQMCrimeSimulator::IsOccupantIgnored(cIVQMOccupant* occupant)
{
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return !holder || holder->GetProperty(kPropIgnored) != nullptr;
}

bool cVQMCrimeSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is made before the type is known, so the pointer may be used only in the cases
    // whose messages are standard ones.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    // Day and idle messages both advance the pass by one step, so it can finish within a few days
    // or sooner.
    case cVQMSimulator::kMsgNewDay:
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        DoIdle();
        break;
    case cVQMSimulator::kMsgNewMonth:
        // A new month starts a pass only when the last one has ended; a pass still running is not
        // restarted.
        if (mnCensusState == kStepIdle)
            mnCensusState = kStepStart;
        break;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1()); !IsOccupantIgnored(occupant))
            DoOccupantChanged(occupant, message->GetType() == kMsgOccupantInserted);
        break;
    case kMsgOrdinanceSwitched:
        UpdateCrimeFactor();
        break;
    case kMsgExemplarChanged:
        // The tuning values belong to this simulator, while the crime types are shared, so a
        // change to one type reloads them for every city.
        if (standard->GetData1() == kTuningGroup && standard->GetData2() == kTuningInstance)
            ReadSimulatorTunableValues();
        else if (standard->GetData1() == kCrimeTypeGroup)
            LoadAllCrimeTypesFromExemplars();
        break;
    default:
        break;
    }
    return true;
}
