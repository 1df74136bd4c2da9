// Arbitrary bytes as a resident's record of any version through the game
// save stream: a record that loads keeps its fields in their ranges and a
// portrait name inside the resident folder, saves and loads again to the
// same bytes (see FuzzSavedRecord.h), and a resident that read it starts on
// the advisor scripts' entry and stops again. The same bytes as a resident's
// dispatch record: a dispatch that loads saves and loads again to the same
// bytes, then starts in a 64-cell town with scripted roads, path finder and
// automata, runs ten updates and stops, holding no reference afterwards.
// The same bytes as the residents' agent's record, which holds its version
// alone, and as a street resident's, which follows nothing once read. A
// resident that read the bytes also lives a month in the town: thirty days
// and a month's end, each day led by one of the bytes read from the back (a
// script command of the resident's, known or any number, a call of the
// scripts' "get_zell" with any index or "get_count", a reaction to
// something near or far, or an hour of the clock). Object references find
// no saved objects here.
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "KZLua/cKZLua.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMAdvisors/tests/ResidentClasses.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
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
cVQMAdvisorSystem* StartScripts()
{
    static cKZLua* lua = new cKZLua;
    FuzzRequire(lua->Open(0x7E));
    FuzzRequire(lua->DoString(kScripts) == 0);
    WL::spLua = lua;
    static cVQMAdvisorSystem* system = new cVQMAdvisorSystem;
    FuzzRequire(system->Init());
    return system;
}

cVQMAdvisorSystem* spSystem = nullptr;
cFakeGameDataRegistry* spRegistry = nullptr;

// The registry the residents and their agent publish to scripts.
void StartRegistry()
{
    spRegistry = new cFakeGameDataRegistry;
    spRegistry->AddRef();
    FuzzRequire(JXGetFramework()->AddSystemService(spRegistry) && spRegistry->Init());
}

// The 64-cell city of the town, with the advisor system and the residents'
// agent a month runs on.
class cResidentCity : public cSizedCity
{
public:
    cResidentCity() : cSizedCity(64, 64) {}
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpSystem; }
    cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const override { return mpAgents; }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = float(cellX) * 16.0f + 8.0f;
        z = float(cellZ) * 16.0f + 8.0f;
    }

    cIVQMAdvisorSystem* mpSystem = nullptr;
    cIVQMMyZellAgentSimulator* mpAgents = nullptr;
};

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

    cResidentCity& City() { return mCity; }

private:
    cResidentCity mCity;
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

// The input read from its end, a byte or a number at a time; zeros once it
// is used up.
class cDays
{
public:
    explicit cDays(const std::string& bytes) : mBytes(bytes), mLeft(bytes.size()) {}
    uint8 Byte() { return mLeft ? uint8(mBytes[--mLeft]) : 0; }
    uint32 Number()
    {
        return uint32(Byte()) | uint32(Byte()) << 8 | uint32(Byte()) << 16 | uint32(Byte()) << 24;
    }

private:
    const std::string& mBytes;
    size_t mLeft;
};

// The registry entry of that name under the agent's node, 0 without one.
cIVQMGameDataRegistry::tEntryID AgentEntry(cIHBUnknown* agents, const char* name)
{
    struct tSearch
    {
        const char* name;
        cIVQMGameDataRegistry::tEntryID found = 0;
    } search{name};
    spRegistry->VisitImmediateChildren(
        spRegistry->GetEntryID(agents),
        [](cIVQMGameDataRegistry::tEntryID entry, void* data)
        {
            auto& wanted = *static_cast<tSearch*>(data);
            const cIHBString* entryName = spRegistry->GetEntryName(entry);
            if (entryName && std::string(entryName->ToChar()) == wanted.name)
                wanted.found = entry;
            return true;
        },
        &search);
    return search.found;
}

void CallRegistry(cIHBUnknown* agents, cDays& days)
{
    const bool count = days.Byte() & 1;
    const cIVQMGameDataRegistry::tEntryID entry = AgentEntry(agents, count ? "get_count" : "get_zell");
    FuzzRequire(entry != 0);
    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
    cJXVariant index;
    index.SetValSint32(int32(days.Number()));
    in->SetParameter(0, index);
    const bool answered = spRegistry->DoValueCall(entry, in, out);
    cIHBVariant* result = out->GetParameter(0);
    FuzzRequire(result != nullptr);
    FuzzRequire(count ? answered && result->GetValSint32() == cVQMMyZellAgentSimulator::kSlotCount
                      : answered == (result->GetValUnknown() != nullptr));
}

void ScriptCommand(cVQMMyZell& resident, cDays& days)
{
    constexpr uint32 kCommands[] = {0x0A57DE1F, 0x6A47E79B, 0x6A495F7F, 0x6A4A5E9E,
                                    0x6A5E6860, 0xAA4934B4, 0xEA4D269C};
    const uint8 pick = days.Byte();
    resident.DoScriptCommand(int32(pick < 7 * 32 ? kCommands[pick % 7] : days.Number()));
}

float Coordinate(cDays& days)
{
    return float(int32(days.Number())) / 64.0f;
}

void React(cVQMMyZell& resident, cDays& days)
{
    switch (days.Byte() % 5)
    {
    case 0:
        resident.DoFireAdded(Coordinate(days), Coordinate(days));
        break;
    case 1:
        resident.DoTornado(Coordinate(days), Coordinate(days));
        break;
    case 2:
        resident.DoDisaster(days.Byte() & 1 ? 0xCA380B06 : 0xC4C90997, int32(days.Number()),
                            int32(days.Number()));
        break;
    case 3:
        resident.DoBuildingRemoved(resident.GetResidence(), days.Number() % 3);
        break;
    default:
        resident.DoBuildingRemoved(resident.GetJob(), days.Number() % 3);
        break;
    }
}

void TellHour(cVQMMyZellAgentSimulator& agents, uint32 hour)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMMyZellAgentSimulator::kMsgHourChanged);
    message->SetData2(hour);
    agents.DoMessage(message);
}

// A home of the town, standing by its road.
class cTownHome : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    cStopOccupant mOccupant{0x1000, 3, 11};
};

// Thirty days and a month's end, each day led by the next bytes.
void LiveDays(cVQMMyZell& resident, cVQMMyZellAgentSimulator& agents, cDays& days)
{
    cIHBUnknown* agentsUnknown = static_cast<cIVQMMyZellAgentSimulator*>(&agents);
    for (int day = 0; day < 30; ++day)
    {
        switch (days.Byte() % 4)
        {
        case 0:
            ScriptCommand(resident, days);
            break;
        case 1:
            CallRegistry(agentsUnknown, days);
            break;
        case 2:
            React(resident, days);
            break;
        default:
            TellHour(agents, days.Byte() % 24);
            break;
        }
        resident.Simulate(0);
        CheckRanges(resident);
    }
    resident.Simulate(1);
    CheckRanges(resident);
}

// A month of the life of a resident that read the bytes, in the town. One
// whose record the scripts refuse, or that is out of the city, gives way to
// a new resident settled in the town's home as the bytes say.
void LiveAMonth(cVQMDBSegment& segment)
{
    // Messages and the scripts' values still hold the home after the
    // resident is gone: it stays for the whole run.
    static cTownHome home;
    cDispatchTown town;
    cJXAutoRefCount<cVQMMyZellAgentSimulator> agents(new cVQMMyZellAgentSimulator);
    town.City().mpSystem = spSystem;
    town.City().mpAgents = agents;
    cJXAutoRefCount<cTestResident> resident(new cTestResident);
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *resident))
        return;
    const std::string bytes = nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kFuzzedKey);
    cDays days(bytes);
    FuzzRequire(agents->Init());
    if (!resident->Init(1) || resident->GetState() == cIVQMMyZell::kNotInCity)
    {
        FuzzRequire(resident->Shutdown());
        resident = cJXAutoRefCount<cTestResident>(new cTestResident);
        FuzzRequire(resident->Init(1));
        tMyZellRecord& fields = resident->Fields();
        fields.state = 1 + days.Byte() % 6;
        fields.wealth = 1 + days.Byte() % 3;
        fields.residence = &home;
        home.AsOccupant()->GetPosition(fields.homePosition);
        fields.homeCellX = 3;
        fields.homeCellZ = 11;
    }
    LiveDays(*resident, *agents, days);
    FuzzRequire(resident->Shutdown());
    FuzzRequire(agents->Shutdown());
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
    {"resident month", &LiveAMonth},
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
        spSystem = StartScripts();
        StartRegistry();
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
