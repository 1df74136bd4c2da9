// The flora simulator as a city component: its set-up, its references and
// the messages it answers.
#include "VQMSim/Flora/cVQMFloraSimulator.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecificationTypes.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cVQMFloraBlockingOccupantFilter.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>

cVQMFloraSimulator::cVQMFloraSimulator() = default;

// The record releases the burnt plants of a city dropped before Init.
cVQMFloraSimulator::~cVQMFloraSimulator() = default;

// Set-up depends on its order: references come before the clock and the city size, the size before
// the monthly counts and the block pass, and the new city's obliterated plants last. A second call
// changes nothing and returns true until Shutdown clears the flag.
bool cVQMFloraSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    const bool typesLoaded = StaticInit();
    TakeReferences();
    // StaticInit returns true when this call loaded the types, so a later city that finds them
    // loaded does not announce them again.
    if (typesLoaded)
        PostFloraTypesUpdated();
    mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    RegisterCommand(true);
    mLinks.JoinClock(mpCity, kAgentName,
                     cVQMSimulator::kAgentRunsUnestablished | cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth});
    mpBlockingFilter = new cVQMFloraBlockingOccupantFilter();
    // A record of another city's cells keeps its switches but not its pass.
    if (mState.mbBlockIteratorSet && !CellsFitCity())
        mState.mbBlockIteratorSet = 0;
    // CellsFitCity compares the saved cell counts with the city's, so they may be overwritten only
    // after that check; otherwise a record of another city would seem to fit.
    TakeCitySize();
    ComputeMonthlyCounts();
    // The pass laid out here is the city's own, saved with it, so that a
    // reopened city goes on with it rather than starting a new one.
    if (!mState.mbBlockIteratorSet)
    {
        ResetBlockIterator();
        mState.mbBlockIteratorSet = 1;
    }
    if (!GetStaticFloraData(0))
        AddStaticFloraData(MakeDefaultStaticFloraData(0));
    ReadSimulatorTunableValues();
    SetPropagationFromEstablishment();
    RegisterCheat(true);
    LoadObliteratedFromNewCity();
    return true;
}

// Undoes Init. The references go last because LeaveClock still needs mpCity.
bool cVQMFloraSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ReleaseBurntFlora();
    RegisterCheat(false);
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(WL::spMS2);
    RegisterCommand(false);
    ReleaseReferences();
    return true;
}

void cVQMFloraSimulator::TakeReferences()
{
    mpCity = WL::spCity;
    mpOccupantManager = WL::spOccupantManager;
    mpWeatherSimulator = WL::spWeatherSim;
    mpSimulator = mpCity ? mpCity->GetSimulator() : nullptr;
    mpTerrain = mpCity ? mpCity->GetTerrain() : nullptr;
    mpLotManager = WL::spLotManager;
}

void cVQMFloraSimulator::ReleaseReferences()
{
    mpCity = nullptr;
    mpOccupantManager = nullptr;
    mpWeatherSimulator = nullptr;
    mpSimulator = nullptr;
    mpTerrain = nullptr;
    mpLotManager = nullptr;
    mpBlockingFilter = nullptr;
}

// Without a city the record keeps the size it has, 1 by 1 unless Read brought another.
void cVQMFloraSimulator::TakeCitySize()
{
    if (!mpCity)
        return;
    mState.mfCityWidth = mpCity->SizeX();
    mState.mfCityDepth = mpCity->SizeZ();
    mState.mnCellCountX = mpCity->CellCountX();
    mState.mnCellCountZ = mpCity->CellCountZ();
}

// With no city nothing fits, so Init lays out a fresh pass.
bool cVQMFloraSimulator::CellsFitCity() const
{
    return mpCity && mState.mnCellCountX == mpCity->CellCountX() &&
           mState.mnCellCountZ == mpCity->CellCountZ();
}

void cVQMFloraSimulator::ComputeMonthlyCounts()
{
    // Clamping at zero keeps a negative count from wrapping to a huge unsigned one, and the 64-bit
    // product cannot overflow.
    const uint64 cells =
        uint64(uint32(std::max(mState.mnCellCountX, 0))) * uint64(uint32(std::max(mState.mnCellCountZ, 0)));
    // A block is 2 by 2 cells, hence the shift by two. With 256 by 256 cells and a divisor of 6,
    // 65536 / 6 gives 10922 and then 2730 blocks a month, so a pass over the 16384 blocks takes
    // about six months. A divisor of zero ages nothing.
    mState.mnBlocksPerMonth = mState.mnBlockDivisor ? uint32(cells / mState.mnBlockDivisor) >> 2 : 0;
    // The density counts seeds per 2^20 square metres.
    const auto widthSeeds = VQMSimNumbers::Truncate<uint32>(float(mnRandomSeedDensity) * mState.mfCityWidth);
    // With a density of 5, a city of 4096 by 4096 metres gives 20480, then 83886080, and 80 seeds
    // after the shift.
    mState.mnSeedsPerMonth = VQMSimNumbers::Truncate<uint32>(float(widthSeeds) * mState.mfCityDepth) >> 20;
}

void cVQMFloraSimulator::ResetBlockIterator()
{
    // The rectangle counts blocks, not cells, and includes its last corner: 256 cells give blocks
    // 0 to 127, which AgeNextBlock turns back into cells 0 to 255. The clamp leaves block 0 for a
    // side of one cell.
    const int32 lastX = std::max(mState.mnCellCountX / 2 - 1, 0);
    const int32 lastZ = std::max(mState.mnCellCountZ / 2 - 1, 0);
    mState.mBlockIterator.SetStrideMode(false);
    mState.mBlockIterator.SetRect(cJXRect{0, 0, lastX, lastZ});
    mState.mBlockIterator.Reset(true);
}

void cVQMFloraSimulator::RegisterCheat(bool add)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    if (add)
    {
        cheats->RegisterCheatCode(kCheatFlora, cJXString("Flora"));
        cheats->AddNotification2(this, kCheatFlora);
        return;
    }
    cheats->RemoveNotification2(this, kCheatFlora);
    cheats->UnregisterCheatCode(kCheatFlora);
}

void cVQMFloraSimulator::RegisterCommand(bool add)
{
    cIHBCommandServer* commands = WL::spCommandServer;
    if (!commands)
        return;
    if (add)
        commands->RegisterCommand(kCmdPlaceFlora, "PlaceFlora", nullptr);
    else
        commands->UnregisterCommand(kCmdPlaceFlora);
}

// Propagation runs until the city is established, and after that only if
// mbPropagationInEstablishedCities allows it. No city counts as not established. DoMessage applies
// the same rule when the establishment changes.
void cVQMFloraSimulator::SetPropagationFromEstablishment()
{
    mState.mbPropagationActive =
        !(mpCity && mpCity->GetEstablished()) || mState.mbPropagationInEstablishedCities;
}

void cVQMFloraSimulator::LoadObliteratedFromNewCity()
{
    cIVQMApp* app = WL::spVQM;
    const VQMNewCitySpecification* specification = app ? app->GetNewCitySpecification() : nullptr;
    if (specification && specification->mpObliterationSegment)
        LoadObliterated(specification->mpObliterationSegment);
}

void cVQMFloraSimulator::ReleaseBurntFlora()
{
    for (cIVQMOccupant* plant : mState.mBurntFlora)
        if (plant)
            plant->Release();
    // The loop gave back the references KillFloraOccupant took, so the pointers must go too, or
    // the record's destructor would release the same plants again.
    mState.mBurntFlora.clear();
}

bool cVQMFloraSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // Void1 holds an occupant for the inserted and removed messages alone. The cast does not touch
    // what it points to, so the other cases can ignore the result.
    auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
    switch (message->GetType())
    {
    case kMsgTerrainChanged:
        DoTerrainChangedMessage(uint32(standard->GetData1()), uint32(standard->GetData2()));
        break;
    case kMsgOccupantInserted:
        DoOccupantInserted(occupant, uint32(standard->GetData3()));
        break;
    case kMsgOccupantRemoved:
        DoOccupantRemoved(occupant, uint32(standard->GetData3()));
        break;
    case kMsgExemplarChanged:
        ReloadFloraTypes(uint32(standard->GetData2()));
        break;
    case kMsgCityEstablished:
        mState.mbPropagationActive = mState.mbPropagationInEstablishedCities;
        break;
    case kMsgCityNotEstablished:
        mState.mbPropagationActive = true;
        break;
    case kCmdPlaceFlora:
        DoPlaceFloraCommand(static_cast<cIHBCommandParameterSet*>(standard->GetVoid1()));
        break;
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        if (standard->GetData1() == kCheatFlora)
            DoCheatCode(static_cast<const cIHBString*>(standard->GetVoid2()));
        break;
    case cVQMSimulator::kMsgNewDay:
        DoDailySimulation();
        break;
    case cVQMSimulator::kMsgNewMonth:
        // The day number must be stored before the month runs, since SimulateExistingFloraOccupant
        // measures ages against it.
        mState.mnMonthDayNumber = uint32(standard->GetData1());
        DoMonthlySimulation();
        break;
    default:
        break;
    }
    return true;
}

void cVQMFloraSimulator::DoTerrainChangedMessage(uint32 xRange, uint32 zRange)
{
    if (!mpTerrain || !mpTerrain->IsInitialized())
        return;
    // The terrain names the changed cells; the plants of the cells before
    // them stand on the changed vertices too.
    const auto first = [](uint32 range) { return range >> 16 ? int32(range >> 16) - 1 : 0; };
    // A range packs its first cell in the high 16 bits and its last in the low 16. In a city 256
    // cells wide, 0x000A000C becomes 9 to 12, and a last cell of 300 is cut to 255. A first cell
    // of 0 stays 0.
    const auto last = [](uint32 range, int32 count) { return std::min(int32(range & 0xFFFF), count - 1); };
    DoTerrainAltitudeChange(VQMRect<int>{first(xRange), first(zRange), last(xRange, mState.mnCellCountX),
                                         last(zRange, mState.mnCellCountZ)});
}
