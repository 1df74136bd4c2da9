/*
 * Passes toxic spills from the command message and from direct calls to a single instance, which
 * is made on first need. When the city-ready message arrives, it searches the occupant manager for
 * spill occupants, works out each one's cell from the columns and rows that find it, files it
 * there again and gives them all to that instance. The two counts read the front of the instance
 * list and make no instance of their own. Init registers the command and subscribes to the
 * messages; Shutdown undoes both before the base class shuts down.
 */
#include "VQMDisasters/cVQMDisasterManagerToxic.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMDisasterInstanceToxic.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Posted once a city, new or loaded, stands ready.
constexpr uint32 kMsgCityReady = 0x26D31EC1;
// Subscribing and unsubscribing both walk this list, so a type added here is also removed at
// shutdown.
constexpr uint32 kToxicManagerMessages[] = {cVQMDisasterManagerToxic::kCommandSpill, kMsgCityReady};

// A missing parameter and one that gives no integer both come back as false.
bool ReadInteger(cIHBCommandParameterSet* parameters, uint32 index, int32& out)
{
    const cIHBVariant* value = parameters->GetParameter(index);
    return value && value->GetValSint32(out);
}

// The first and last city cells along one axis that each spill reaches.
using tReach = std::map<cVQMToxicOccupant*, std::pair<int32, int32>>;

// One call stands for one line of cells, with line as its index on the axis. A spill found on
// columns 4, 5 and 6 ends up as {4, 6}.
void NoteReach(tReach& reach, cIVQMOccupantManager& occupants, const int min[2], const int max[2], int32 line)
{
    ilist<cIVQMOccupant*> found;
    occupants.GetOccupantsByStandardCityCells(found, min, max, cIVQMOccupant::kTypeToxicSpill, 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : found)
        if (auto* spill = dynamic_cast<cVQMToxicOccupant*>(occupant))
        {
            // try_emplace leaves an existing entry alone, so the first sighting sets both ends and
            // later ones can only widen them.
            auto [at, first] = reach.try_emplace(spill, line, line);
            at->second.first = std::min(at->second.first, line);
            at->second.second = std::max(at->second.second, line);
        }
    // The map keeps bare pointers without references, so it relies on the spills staying filed
    // until LoadedSpills has taken its own.
    occupants.ReleaseOccupantList(found);
}
} // namespace

// The toxic interface is a second base, so its pointer needs the cast; the other interface ids go
// to the first base.
bool cVQMDisasterManagerToxic::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDisasterManagerToxic::kIID)
        return cVQMDisasterManager::QueryInterface(iid, out);
    *out = static_cast<cIVQMDisasterManagerToxic*>(this);
    AddRef();
    return true;
}

// One count serves both bases, whichever interface a reference was taken through.
uint32 cVQMDisasterManagerToxic::AddRef()
{
    return cVQMDisasterManager::AddRef();
}

uint32 cVQMDisasterManagerToxic::Release()
{
    return cVQMDisasterManager::Release();
}

bool cVQMDisasterManagerToxic::Init()
{
    cVQMDisasterManager::Init();
    // Without a command server the command is left out and Init still succeeds.
    if (cIHBCommandServer* commands = WL::spCommandServer)
        commands->RegisterCommand(kCommandSpill, kCommandName, nullptr);
    Subscribe(true);
    return true;
}

bool cVQMDisasterManagerToxic::Shutdown()
{
    if (cIHBCommandServer* commands = WL::spCommandServer)
        commands->UnregisterCommand(kCommandSpill);
    Subscribe(false);
    return cVQMDisasterManager::Shutdown();
}

bool cVQMDisasterManagerToxic::AttemptDisasterStart()
{
    return false;
}

bool cVQMDisasterManagerToxic::AttemptDisasterStart(int32 x, int32 z)
{
    SpillToxicWaste(x, z, kStartAmount);
    return false;
}

// The cell is tested first, because GetInstance would already make and list an instance. The
// amount is passed on as given.
bool cVQMDisasterManagerToxic::SpillToxicWaste(int32 x, int32 z, int32 amount)
{
    return cVQMDisasterInstanceToxic::IsCellInCity(x, z) && GetInstance()->SpillToxicWaste(x, z, amount);
}

uint32 cVQMDisasterManagerToxic::GetToxicCountInCellRect(VQMRect<int32>& cells)
{
    // The local reference holds the instance for the length of the call.
    const cJXAutoRefCount<cVQMDisasterInstanceToxic> instance = FirstInstance();
    return instance ? instance->GetToxicCountInCellRect(cells) : 0;
}

uint32 cVQMDisasterManagerToxic::GetToxicCount()
{
    const cJXAutoRefCount<cVQMDisasterInstanceToxic> instance = FirstInstance();
    return instance ? instance->GetToxicCount() : 0;
}

cJXAutoRefCount<cVQMDisasterInstanceToxic> cVQMDisasterManagerToxic::GetInstance()
{
    if (cJXAutoRefCount<cVQMDisasterInstanceToxic> instance = FirstInstance())
        return instance;
    // Init lists the new instance, whose list entry keeps it.
    cJXAutoRefCount<cVQMDisasterInstanceToxic> instance(new cVQMDisasterInstanceToxic());
    // The local reference is taken before Init, so the instance is already owned while it lists
    // itself.
    instance->Init();
    return instance;
}

bool cVQMDisasterManagerToxic::ReadSpillCommand(cIHBCommandParameterSet* parameters, int32& x, int32& z,
                                                int32& amount)
{
    // Reading stops at the first failure, and earlier values are already written by then: a
    // command with only 5 and 7 sets x and z but returns false. Use the values only on true.
    return parameters && ReadInteger(parameters, 0, x) && ReadInteger(parameters, 1, z) &&
           ReadInteger(parameters, 2, amount);
}

bool cVQMDisasterManagerToxic::OnStandardMessage(cIHBMessage2Standard* message)
{
    if (!message)
        return true;
    if (message->GetType() == kMsgCityReady)
        AdoptLoadedSpills();
    int32 x = 0;
    int32 z = 0;
    int32 amount = 0;
    // The type is tested before the cast, as only the spill command is taken to carry a parameter
    // set here.
    if (message->GetType() == kCommandSpill &&
        ReadSpillCommand(static_cast<cIHBCommandParameterSet*>(message->GetVoid1()), x, z, amount))
        SpillToxicWaste(x, z, amount);
    return true;
}

cJXAutoRefCount<cVQMDisasterInstanceToxic> cVQMDisasterManagerToxic::FirstInstance()
{
    cJXAutoRefCount<cVQMDisasterInstanceToxic> instance;
    const tInstanceList* instances = GetInstances();
    // Only the front entry is asked. If it does not answer to the toxic instance's id, the result
    // stays empty.
    if (instances && !instances->empty())
        instances->front()->QueryInterface(cVQMDisasterInstanceToxic::kIID, instance.AsPPVoidParam());
    return instance;
}

void cVQMDisasterManagerToxic::Subscribe(bool subscribe)
{
    // Without a message server this does nothing, so neither message will arrive.
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kToxicManagerMessages)
        subscribe ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

void cVQMDisasterManagerToxic::AdoptLoadedSpills()
{
    // The scan is complete before the first spill is moved, so refiling cannot change what the
    // scan finds.
    const std::vector<tLoadedSpill> loaded = LoadedSpills();
    // Leaving here keeps a city without spills from getting an instance.
    if (loaded.empty())
        return;
    std::vector<cJXAutoRefCount<cVQMToxicOccupant>> spills;
    for (const tLoadedSpill& spill : loaded)
    {
        PlaceLoadedSpill(spill);
        spills.push_back(spill.mpSpill);
    }
    // Adoption comes last, when the spills already have their cells.
    GetInstance()->AdoptSpills(spills);
}

std::vector<cVQMDisasterManagerToxic::tLoadedSpill> cVQMDisasterManagerToxic::LoadedSpills()
{
    std::vector<tLoadedSpill> spills;
    cIVQMCity* city = WL::City();
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    // An empty city has no last cell: a count of 0 would give -1 as the upper bound.
    if (!city || !occupants || city->CellCountX() <= 0 || city->CellCountZ() <= 0)
        return spills;
    const int32 countX = city->CellCountX();
    const int32 countZ = city->CellCountZ();
    const int whole[2][2] = {{0, 0}, {countX - 1, countZ - 1}};
    tReach columns;
    NoteReach(columns, *occupants, whole[0], whole[1], 0);
    if (columns.empty())
        return spills;
    // Each column, then each row, tells how far each spill's filing reaches.
    columns.clear();
    tReach rows;
    for (int32 x = 0; x < countX; ++x)
    {
        const int min[2] = {x, 0};
        const int max[2] = {x, countZ - 1};
        NoteReach(columns, *occupants, min, max, x);
    }
    for (int32 z = 0; z < countZ; ++z)
    {
        const int min[2] = {0, z};
        const int max[2] = {countX - 1, z};
        NoteReach(rows, *occupants, min, max, z);
    }
    // Only a spill found in both scans has a full cell. The list entry takes a reference to it.
    for (const auto& [spill, reachX] : columns)
        if (const auto reachZ = rows.find(spill); reachZ != rows.end())
            spills.push_back({spill, cVQMToxicOccupant::CellFromReach(reachX.first, reachX.second),
                              cVQMToxicOccupant::CellFromReach(reachZ->second.first, reachZ->second.second)});
    return spills;
}

// Relies on LoadedSpills, which gives entries only when there is an occupant manager. The entry's
// reference keeps the spill alive while it is out of the manager.
void cVQMDisasterManagerToxic::PlaceLoadedSpill(const tLoadedSpill& loaded)
{
    // Filed anew on its cell, where the crews and the queries look for it.
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMOccupant* occupant = loaded.mpSpill->AsOccupant();
    // Removal comes before the cell changes and insertion after, so that the new filing follows
    // the new cell.
    occupants->RemoveOccupant(occupant, false, 0);
    loaded.mpSpill->SetCell(loaded.mX, loaded.mZ);
    occupants->InsertOccupant(occupant, 0);
}
