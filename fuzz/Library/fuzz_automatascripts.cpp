// Arbitrary bytes decoded into the global tables the automata scripts leave
// behind ("automata_group", "occupant_group", "track_buildings",
// "attractor", "generator") and the
// tables they refer to: keys from the scripts' vocabulary or made up,
// values of every Lua type, tables that refer to each other (deep and
// looping "_parent" chains) and numbers of any bits (NaN, infinities,
// values past every integer). The controller templates and the groups are
// then imported and linked the way the city's script system does it, and
// every lookup is asked of every group and template. The same bytes then run
// as a script, in an interpreter opened as the script system opens its own,
// stopped after 100,000 instructions, and whatever tables it leaves are
// imported and checked alike; and they are read as the script system's
// record.
//
// Bytes: the first gives the number of tables (5 to 15; the first five are
// the global ones); then each record sets one field: a byte for the table,
// a key (a kind byte, then a vocabulary word, a text of up to 15 bytes, an
// integer byte or a double) and a value (a kind byte, then nil, a truth
// value, an int16, a double, a vocabulary word, a text, a table, a function
// or a userdata of eight bytes).
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "KZLua/cKZLua.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/tests/Fixtures/ListedOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzLuaBudget.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace fuzz_automatascripts
{
namespace
{
constexpr const char* kScriptWords[] = {"group_id",
                                        "percentage",
                                        "controllers",
                                        "models",
                                        "anims",
                                        "_parent",
                                        "class_id",
                                        "trailers",
                                        "kph",
                                        "airplane",
                                        "helicopter",
                                        "WatercraftDriveParams",
                                        "playerdrive",
                                        "csi_image",
                                        "source_building",
                                        "key_effects",
                                        "cmd",
                                        "fx",
                                        "bone",
                                        "controller",
                                        "hold",
                                        "one_shot",
                                        "hard_transition",
                                        "override",
                                        "Mass",
                                        "WingArea",
                                        "Power",
                                        "PitchMultiplier",
                                        "DecelPerSecond",
                                        "FerryMaxDockingPositionChangePerMillisecond",
                                        "MinZoom",
                                        "StartingZoom",
                                        "OffRoadTurnAngleRange",
                                        "TurnAngleThreshhold",
                                        "__group_handle",
                                        "vehicle",
                                        "pedestrian",
                                        "car",
                                        "smoke",
                                        "4002",
                                        "A0",
                                        "0x1f",
                                        "walk",
                                        "radius",
                                        "strength",
                                        "automata",
                                        "time_of_day",
                                        "calendar",
                                        "behavior",
                                        "effect_trigger",
                                        "deactivate_trigger",
                                        "lifetime",
                                        "delay",
                                        "max_count",
                                        "exclusive_radius",
                                        "sfx",
                                        "ignore_states",
                                        "transient",
                                        "follow_roads",
                                        "population_pct",
                                        "occupancy_pct",
                                        "count",
                                        "group_count",
                                        "rate",
                                        "rate_scale",
                                        "event",
                                        "random_chance",
                                        "lifetime_count",
                                        "priority",
                                        "state",
                                        "timeout",
                                        "final",
                                        "kph_multiply",
                                        "acceleration",
                                        "ignore_paths",
                                        "random_walk",
                                        "turn",
                                        "idle_delay",
                                        "idle_time",
                                        "deceleration",
                                        ""};
constexpr const char* kGlobalTables[] = {"automata_group", "occupant_group", "track_buildings", "attractor",
                                         "generator"};
constexpr size_t kMaxFields = 4096;
constexpr int kScriptInstructionBudget = 100000;

int FuzzScriptFunction(lua_State*)
{
    return 0;
}

cKZLua& ScriptInterpreter()
{
    static cKZLua* sLua = []
    {
        auto* lua = new cKZLua;
        lua->AddRef();
        lua->SetErrorReporter(nullptr, false);
        lua->Open(0x7E);
        return lua;
    }();
    return *sLua;
}

class cFuzzTableBuilder
{
public:
    cFuzzTableBuilder(cIKZLua& lua, cFuzzByteReader& bytes) : mLua(lua), mBytes(bytes) {}

    void Build()
    {
        const size_t count = std::size(kGlobalTables) + mBytes.Next<uint8_t>() % 11;
        for (size_t i = 0; i < count; ++i)
        {
            mLua.NewTable();
            mTables.push_back(mLua.Ref(0));
        }
        for (size_t field = 0; field < kMaxFields && mBytes.Left() != 0; ++field)
            SetField();
        for (size_t i = 0; i < std::size(kGlobalTables); ++i)
        {
            mLua.GetRef(mTables[i]);
            mLua.SetGlobal(kGlobalTables[i]);
        }
        for (int ref : mTables)
            mLua.Unref(ref);
    }

private:
    int AnyTable() { return mTables[mBytes.Next<uint8_t>() % mTables.size()]; }

    void SetField()
    {
        mLua.GetRef(AnyTable());
        const int table = mLua.GetTop();
        PushKey();
        PushValue();
        // A nil or NaN key cannot be set: such a field is left out.
        if (mLua.IsNil(-2) || (mLua.IsNumber(-2) && mLua.ToNumber(-2) != mLua.ToNumber(-2)))
            mLua.SetTop(table);
        else
            mLua.RawSet(table);
        mLua.SetTop(table - 1);
    }

    void PushWord() { mLua.PushString(kScriptWords[mBytes.Next<uint8_t>() % std::size(kScriptWords)]); }
    void PushText()
    {
        char text[16];
        const size_t length = mBytes.Next<uint8_t>() % sizeof text;
        for (size_t i = 0; i < length; ++i)
            text[i] = char(mBytes.Next<uint8_t>());
        mLua.PushLString(text, int(length));
    }

    void PushKey()
    {
        switch (mBytes.Next<uint8_t>() % 4)
        {
        case 0:
            PushWord();
            break;
        case 1:
            PushText();
            break;
        case 2:
            mLua.PushNumber(mBytes.Next<uint8_t>());
            break;
        default:
            mLua.PushNumber(mBytes.Next<double>());
            break;
        }
    }

    void PushValue()
    {
        switch (mBytes.Next<uint8_t>() % 9)
        {
        case 0:
            mLua.PushNil();
            break;
        case 1:
            mLua.PushBoolean(mBytes.Next<uint8_t>() & 1);
            break;
        case 2:
            mLua.PushNumber(mBytes.Next<int16_t>());
            break;
        case 3:
            mLua.PushNumber(mBytes.Next<double>());
            break;
        case 4:
            PushWord();
            break;
        case 5:
            PushText();
            break;
        case 6:
            mLua.GetRef(AnyTable());
            break;
        case 7:
            mLua.PushCClosure(&FuzzScriptFunction, 0);
            break;
        default:
        {
            const uint64_t bits = mBytes.Next<uint64_t>();
            std::memcpy(mLua.NewUserData(sizeof bits), &bits, sizeof bits);
            break;
        }
        }
    }

    cIKZLua& mLua;
    cFuzzByteReader& mBytes;
    std::vector<int> mTables;
};

// What every group answers once linked: walks end, the import's own state
// is gone, and each lookup keeps to what the group holds.
void CheckGroup(cVQMOccupantGroupTemplate& group, size_t groupCount)
{
    FuzzRequire(group.GetGroupHierarchyDepth() < groupCount);
    FuzzRequire(group.mOwnTableRef == cVQMOccupantGroupTemplate::kNoTableRef);
    FuzzRequire(group.mParentTableRef == cVQMOccupantGroupTemplate::kNoTableRef);
    FuzzRequire(group.mTrailerNames.empty());
    FuzzRequire(group.IsOccupantGroup(group.GetGroupID()));
    group.GetClassID();
    FuzzRequire(group.GetGroupIDVariant().GetCount() <= group.GetGroupHierarchyDepth() + 1);
    uint32 offset = 0;
    group.GetAnimOffset(cJXString("walk"), offset);
    for (uint32 command = 0; command < 256; ++command)
    {
        tKeyEffect effect;
        if (group.GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand(command), effect))
            FuzzRequire((effect.mFlags & tKeyEffect::kFlagHasEffect) && effect.mEffectName.Strlen() != 0);
    }
    cListedOccupant listed{group.GetGroupID()};
    FuzzRequire(group.GetGroupID() != 0 || !group.IsOccupantIncluded(&listed));
    for (uint32 trailer : group.mTrailerGroupIDs)
        FuzzRequire(trailer != 0);
}

// Behaviours in the order controllers pick them; radii that are no number
// sort last.
bool BehaviorsInOrder(const std::vector<tBehaviorTemplate>& behaviors)
{
    const auto sortRadius = [](const tBehaviorTemplate& behavior)
    { return behavior.radius == behavior.radius ? behavior.radius : INFINITY; };
    for (size_t i = 1; i < behaviors.size(); ++i)
    {
        const float before = sortRadius(behaviors[i - 1]);
        const float after = sortRadius(behaviors[i]);
        if (before > after || (before == after && behaviors[i - 1].priority < behaviors[i].priority))
            return false;
    }
    return true;
}

// What every template holds once linked: its kind, its name, the flag that
// is always set, behaviours in order and only automata groups' IDs.
void CheckTemplates(const cVQMControllerTemplateStore& templates, const cVQMOccupantGroupStore& groups)
{
    for (const auto& [name, controllerTemplate] : templates.GetControllerTemplateMap())
    {
        FuzzRequire(controllerTemplate->controllerType == cVQMAutomataController::kAttractorType ||
                    controllerTemplate->controllerType == cVQMAutomataController::kGeneratorType);
        FuzzRequire(controllerTemplate->classID == controllerTemplate->controllerType);
        FuzzRequire(name == std::string(controllerTemplate->name.Data(), controllerTemplate->name.Strlen()));
        FuzzRequire(templates.GetControllerTemplate(controllerTemplate->name) == controllerTemplate.get());
        FuzzRequire(controllerTemplate->flags & tControllerTemplate::kDefaultFlags);
        FuzzRequire(BehaviorsInOrder(controllerTemplate->behaviors));
        FuzzRequire(controllerTemplate->automataGroupNames.empty());
        for (uint32 groupID : controllerTemplate->automataGroups)
        {
            const cVQMOccupantGroupTemplate* group = groups.GetOccupantGroup(groupID);
            FuzzRequire(group == nullptr || group->GetGroupID() == groupID);
        }
    }
}

void CheckStore(const cVQMOccupantGroupStore& store)
{
    const auto& groups = store.GetOccupantGroupNameMap();
    for (const auto& [name, group] : groups)
        CheckGroup(*group, groups.size());
    for (const auto& [id, group] : store.GetOccupantGroupIDMap())
        FuzzRequire(id != 0 && group->GetGroupID() == id);
    for (const cVQMOccupantGroupTemplate* group : store.GetSpecialFilterOccupantGroups())
        FuzzRequire(group->GetGroupID() == 0);
    for (const auto& [name, group] : store.GetAutomataGroupMap())
    {
        cJXString text;
        text.FromChar(name.data(), uint32(name.size()));
        FuzzRequire(store.GetOccupantGroup(text) == group);
    }
    for (uint32 id : store.GetTrackBuildingGroups())
        FuzzRequire(id != 0);
}

// The groups imported from what the interpreter's globals hold, as the
// script system imports them, and checked.
void ImportAndCheck(cIKZLua& lua)
{
    cVQMControllerTemplateStore templates;
    templates.ImportAttractorTemplates(&lua);
    templates.ImportGeneratorTemplates(&lua);
    FuzzRequire(lua.GetTop() == 0);
    cVQMOccupantGroupStore store;
    store.CreateOccupantGroup(cJXString("vehicle"), 0x4002, true)->mClassID = 0x896E714A;
    store.CreateOccupantGroup(cJXString("pedestrian"), 0x4001, true)->mClassID = 0x896E75AF;
    store.SetControllerTemplateLookup([&templates](const cJXString& name)
                                      { return templates.GetControllerTemplate(name); });
    store.ImportAutomataGroups(&lua);
    store.ImportOccupantGroups(&lua);
    store.LinkOccupantGroups(&lua);
    store.ImportTrackBuildingGroups(&lua);
    templates.LinkControllerTemplates(
        [&store](const cJXString& name, uint32& groupID)
        {
            const cVQMOccupantGroupTemplate* group = store.GetAutomataGroup(name);
            groupID = group ? group->GetGroupID() : 0;
            return group != nullptr;
        });
    FuzzRequire(lua.GetTop() == 0);
    CheckStore(store);
    CheckTemplates(templates, store);
}

void ImportFromTables(const uint8_t* data, size_t size)
{
    cKZLua& lua = ScriptInterpreter();
    cFuzzByteReader bytes(data, size);
    cFuzzTableBuilder(lua, bytes).Build();
    FuzzRequire(lua.GetTop() == 0);
    ImportAndCheck(lua);
    for (const char* name : kGlobalTables)
    {
        lua.PushNil();
        lua.SetGlobal(name);
    }
    lua.SetTop(0);
}

// A fresh interpreter each time: the budget of the last run is spent.
void ImportFromScript(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    lua->SetErrorReporter(nullptr, false);
    FuzzRequire(lua->Open(cVQMAutomataScriptSystem::kInterpreterOpenFlags));
    FuzzRequire(lua->DoString(FuzzLuaBudgetPrelude(kScriptInstructionBudget).c_str()) == 0);
    lua->SetTop(0);
    if (lua->DoBuffer(reinterpret_cast<const char*>(data), size, "automata_config") == 0)
    {
        lua->SetTop(0);
        ImportAndCheck(*lua);
    }
    lua->Close();
}

// Only a record of version 1 reads, and only the version is written back.
void ReadAsRecord(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMAutomataScriptSystem> system(new cVQMAutomataScriptSystem);
    cJXMemOStream written;
    FuzzRequire(system->Write(written));
    const std::vector<uint8>& version = written.GetBytes();
    cJXMemIStream stream(data, size);
    const bool isVersionOne = size >= version.size() && std::equal(version.begin(), version.end(), data);
    FuzzRequire(system->Read(stream) == isVersionOne);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ImportFromTables(data, size);
    ImportFromScript(data, size);
    ReadAsRecord(data, size);
    return 0;
}
} // namespace fuzz_automatascripts

QM_FUZZ_ENTRY(automatascripts)
