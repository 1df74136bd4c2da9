// Arbitrary bytes as a resident's record of any version through the game
// save stream: a record that loads keeps its fields in their ranges and a
// portrait name inside the resident folder, saves and loads again to the
// same bytes (see FuzzSavedRecord.h), and a resident that read it starts on
// the advisor scripts' entry and stops again. The same bytes as a resident's
// dispatch record: a dispatch that loads saves and loads again to the same
// bytes, then starts in a 64-cell town with scripted roads, path finder and
// automata, runs ten updates and stops, holding no reference afterwards.
// The same bytes as the residents' agent's record, which holds its version
// alone, and as a street resident's, which follows nothing once read. Object references find no saved objects
// here.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMAdvisors/tests/ResidentClasses.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_residentrecords
{
namespace
{
constexpr const char* kScripts =
    "advisors = { { id = 31, class_id = 0x4A1DBBBF, advice_type = 31, name = 'Rosa' } }\n"
    "advices = { { type = 31, guid = 0x7A0D0501, class_id = 0x6A9335DE, title = 'x',"
    " trigger = 'myzell ~= nil and myzell.state == 2' } }\n";

// The interpreter and advisor system the residents start on, made once.
void StartScripts()
{
    static cKZLua* lua = new cKZLua;
    FuzzRequire(lua->Open(0x7E));
    FuzzRequire(lua->DoString(kScripts) == 0);
    WL::spLua = lua;
    static cVQMAdvisorSystem* system = new cVQMAdvisorSystem;
    FuzzRequire(system->Init());
}

void CheckRanges(const cVQMMyZell& loaded)
{
    auto& resident = const_cast<cVQMMyZell&>(loaded);
    FuzzRequire(loaded.GetState() >= 0 && loaded.GetState() <= 6);
    FuzzRequire(resident.GetSlot() <= 4 && resident.GetSign() <= 11);
    FuzzRequire(resident.GetWealth() >= 0 && resident.GetWealth() <= 3);
    const cIHBString& file = resident.GetBitmapFile();
    FuzzRequire(file.Strlen() == 0 || cVQMMyZell::IsPlainFileName(file));
}

// A street resident keeps the resident's record but follows nothing after
// reading it.
void CheckStreetResident(const cVQMMyStreetZell& loaded)
{
    CheckRanges(loaded);
    auto& resident = const_cast<cVQMMyStreetZell&>(loaded);
    FuzzRequire(!loaded.GetFollowedAutomaton() && resident.get_track_handle() == -1);
}

// A resident that read the record settles what depends on it at Init; the
// scripts' entry refuses an advisor record of another advisor ID.
void StartAndStop(cVQMDBSegment& segment)
{
    cJXAutoRefCount<cVQMMyZell> resident(new cVQMMyZell);
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *resident))
        return;
    const bool started = resident->Init(1);
    FuzzRequire(!started || resident->GetState() == 0 || resident->GetDispatch());
    FuzzRequire(resident->Shutdown());
}

// The agent's slots are filled only at Init, never from a record.
void CheckAgent(const cVQMMyZellAgentSimulator& loaded)
{
    for (int32 slot = -1; slot <= cVQMMyZellAgentSimulator::kSlotCount; ++slot)
        FuzzRequire(loaded.GetSlot(slot) == nullptr);
}

// A loaded dispatch shows no indicator of the session that saved it.
void CheckDispatch(const cVQMMyZellDispatch& loaded)
{
    FuzzRequire(loaded.GetTrackingHandle() == -1);
}

// Roads along row 10, a path finder that finds a car route along them, and
// automata managers that make riders, for as long as it lives.
class cDispatchTown
{
public:
    cDispatchTown()
    {
        WL::spMS2 = &mServer;
        WL::spTrafficSim = &mTraffic;
        WL::spTrafficNetworkMap = &mRoads;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spVehicleManager = &mVehicles;
        WL::spPedestrianManager = &mPedestrians;
        for (int x = 0; x < 20; ++x)
            mRoads.Lay(x, 10);
        mFinder.mResult = 1;
        mFinder.mNodes = {{4, 10, 0}, {5, 10, 0}, {6, 10, 1}, {7, 10, 1}, {8, 10, 2}, {9, 10, 2}};
    }
    ~cDispatchTown()
    {
        WL::spMS2 = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spPedestrianManager = nullptr;
    }
    cDispatchTown(const cDispatchTown&) = delete;
    cDispatchTown& operator=(const cDispatchTown&) = delete;

private:
    cSizedCity mCity{64, 64};
    cFakeMessageServer2 mServer;
    cScriptedPathFinder mFinder;
    cScriptedTrafficSimulator mTraffic{mFinder};
    cRoadMap mRoads;
    cRectLotManager mLots;
    cStandingOccupants mOccupants;
    cRiderManager mVehicles;
    cRiderManager mPedestrians;
};

void Tell(cVQMMyZellDispatch& dispatch, uint32 type, void* automaton = nullptr, uint32 event = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(automaton);
    message->SetData2(event);
    dispatch.DoMessage(message);
}

// Ten updates of a loaded dispatch, its automaton moving and reaching the
// end of its route between them.
void RunDispatch(cVQMDBSegment& segment)
{
    cFakeMyZellOwner owner;
    cDispatchTown town;
    cJXAutoRefCount<cVQMMyZellDispatch> dispatch(new cVQMMyZellDispatch(&owner));
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *dispatch))
        return;
    Tell(*dispatch, cVQMMyZellDispatch::kMsgPostCityInit);
    for (int update = 0; update < 10; ++update)
    {
        Tell(*dispatch, cVQMMyZellDispatch::kMsgAnimationTick);
        cJXAutoRefCount<cIVQMAutomaton> held;
        if (cIVQMOccupant* occupant = dispatch->GetAutomatonOccupant())
            occupant->QueryInterface(cIVQMAutomaton::kIID, held.AsPPVoidParam());
        for (uint32 event : {cIVQMAutomaton::kEventMoved, cIVQMAutomaton::kEventReachedRouteDestination})
            if (held)
                Tell(*dispatch, cIVQMAutomaton::kMsgCallback, static_cast<cIVQMAutomaton*>(held), event);
    }
    FuzzRequire(dispatch->Shutdown());
    FuzzRequire(dispatch->RefCount() == 1);
}

// With QM_RESIDENT_SEEDS naming a folder, the first run writes there a new
// resident's record and one of a resident at home, as each record version
// would label it.
template <class tWrite> void WriteDispatchSeeds(const tWrite& write)
{
    cFakeMyZellOwner owner;
    cDispatchTown town;
    cJXAutoRefCount<cVQMMyZellDispatch> dispatch(new cVQMMyZellDispatch(&owner));
    dispatch->Init();
    write("dispatch-new", nFuzzSavedRecord::SavedBytes(*dispatch));
    cVQMMyZellDispatch::cLocation home;
    home.SetCellPosition(3, 10);
    dispatch->SetDefaultDestination(home);
    dispatch->SetModelBaseResKey(cVQMMyZellDispatch::kModelCar, {1, 2, 3}, 4);
    cVQMMyZellDispatch::cLocation work;
    work.SetCellPosition(10, 10);
    dispatch->GoTo(work);
    dispatch->AddDestinationLocation(home, 0);
    for (int update = 0; update < 3; ++update)
        dispatch->updateState();
    write("dispatch-travelling", nFuzzSavedRecord::SavedBytes(*dispatch));
    dispatch->Shutdown();
}

void WriteSeeds(const char* folder)
{
    const auto write = [folder](const std::string& name, const std::string& bytes)
    {
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    };
    cJXAutoRefCount<cTestResident> resident(new cTestResident);
    write("resident-new", nFuzzSavedRecord::SavedBytes(*resident));
    tMyZellRecord& fields = resident->Fields();
    fields.state = cIVQMMyZell::kAtHome;
    fields.slot = 2;
    fields.wealth = 2;
    fields.generation = 3;
    fields.bio.FromChar("Bio");
    fields.bitmapFile.FromChar("rosa.png");
    fields.dispatch = nullptr;
    std::string atHome = nFuzzSavedRecord::SavedBytes(*resident);
    for (const uint16 version : {10, 11, 12, 13, 14, 15, 16, 17})
    {
        atHome[0] = char(version);
        write("resident-home-v" + std::to_string(version), atHome);
    }
    WriteDispatchSeeds(write);
}

const nFuzzSavedRecord::Loader kResidentRecords[] = {
    {"resident", &nFuzzSavedRecord::LoadSaveLoad<cVQMMyZell, &CheckRanges>},
    {"resident started", &StartAndStop},
    {"street resident", &nFuzzSavedRecord::LoadSaveLoad<cVQMMyStreetZell, &CheckStreetResident>},
    {"dispatch", &nFuzzSavedRecord::LoadSaveLoad<cVQMMyZellDispatch, &CheckDispatch>},
    {"dispatch run", &RunDispatch},
    {"agent", &nFuzzSavedRecord::LoadSaveLoad<cVQMMyZellAgentSimulator, &CheckAgent>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        // A saved timer that runs would show the time passing between two
        // saves: the clock stands still here.
        cJXTimer::SetTickSource([]() -> uint64 { return 1000; });
        nFuzzSavedRecord::StartFramework();
        RegisterAdvisorClasses();
        RegisterResidentClasses();
        StartScripts();
        if (const char* folder = std::getenv("QM_RESIDENT_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    // No city, no messages: the residents find no buildings, region or registry.
    WL::spMS2 = nullptr;
    WL::spCity = nullptr;
    WL::spVQM = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kResidentRecords);
    return 0;
}
} // namespace fuzz_residentrecords

QM_FUZZ_ENTRY(residentrecords)
