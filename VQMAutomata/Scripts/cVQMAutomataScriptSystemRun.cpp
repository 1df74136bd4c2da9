/*
 * Runs the configuration scripts in an interpreter of their own and turns the outcome into groups,
 * controller templates and key bindings. RunScripts opens the interpreter, sets the globals, loads
 * the script package and, if nothing failed, imports the tables into the two stores. The
 * interpreter is closed only after the import, because the tables live in it. The key bindings
 * come from a resource instead, but they are read in the same step and so are skipped as well when
 * a script fails.
 */
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

// The scripts run once, at Init; nothing of the interpreter outlives it.

namespace
{
// The key accelerator table, by class ID: the window library's own.
constexpr uint32 kKeyAcceleratorClass = 0x42E967BE;

template <class T> cJXAutoRefCount<T> ScriptSystemMakeClass(uint32 classID)
{
    cJXAutoRefCount<T> made;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, T::kIID, made.AsPPVoidParam());
    return made;
}
} // namespace

void cVQMAutomataScriptSystem::RunScripts()
{
    if (!OpenInterpreter())
        return;
    // The globals have to be set before loading, since loading is what executes the scripts.
    SetScriptGlobals();
    const uint32 failed = KZLuaHelp::LoadPackageScripts(mpLua, kScriptGroup, 0);
    // After a failure no table is imported, not even those left by scripts that did run. LogGroups
    // then lists only what the group store held before.
    if (failed == 0)
        ImportScriptTables();
    else
        VQMScriptValues::LogDiagnostic("Error code %d executing automata _config.lua script!", int(failed));
    CloseInterpreter();
    LogGroups();
}

bool cVQMAutomataScriptSystem::OpenInterpreter()
{
    if (!mpLua)
    {
        mpLua = ScriptSystemMakeClass<cIKZLua>(cIKZLua::kIID);
        if (!mpLua || !mpLua->Open(kInterpreterOpenFlags))
        {
            // Dropping the pointer matters: a later call would otherwise take the unopened
            // interpreter for a ready one.
            mpLua = nullptr;
            VQMScriptValues::LogDiagnostic("No interpreter for the automata scripts");
            return false;
        }
    }
    mpLua->Register(&KZLuaHelp::LUAExtension_print, "print");
    mpLua->Register(&KZLuaHelp::LUAExtension_dofile_from_resource, "_dofile_from_resource");
    return true;
}

void cVQMAutomataScriptSystem::CloseInterpreter()
{
    if (!mpLua)
        return;
    mpLua->Close();
    mpLua = nullptr;
}

void cVQMAutomataScriptSystem::SetScriptGlobals()
{
    for (const char* name : {"_IN_GAME", "_FINAL_RELEASE", "_MASTER_RELEASE"})
    {
        mpLua->PushNumber(1);
        mpLua->SetGlobal(name);
    }
    // Nil and not 0, because Lua counts 0 as true; a test of these names in a script must come out
    // false.
    for (const char* name : {"_BETA_BUILD", "_MASTER_DEBUG"})
    {
        mpLua->PushNil();
        mpLua->SetGlobal(name);
    }
}

void cVQMAutomataScriptSystem::ImportScriptTables()
{
    // The templates come first, so that groups can name them; they are
    // linked to the automata groups once those are read.
    mControllerTemplates.ImportAttractorTemplates(mpLua);
    mControllerTemplates.ImportGeneratorTemplates(mpLua);
    // The lookup has to be in place before the automata groups are imported. It captures this
    // system, which owns the store.
    mGroups.SetControllerTemplateLookup([this](const cJXString& name)
                                        { return GetControllerTemplate(name); });
    mGroups.ImportAutomataGroups(mpLua);
    mGroups.ImportOccupantGroups(mpLua);
    // An unknown name reports false with ID 0, and the store then leaves that name out of the
    // template's list.
    mControllerTemplates.LinkControllerTemplates(
        [this](const cJXString& name, uint32& groupID)
        {
            const cVQMOccupantGroupTemplate* group = GetAutomataGroup(name);
            groupID = group ? group->GetGroupID() : 0;
            return group != nullptr;
        });
    mGroups.LinkOccupantGroups(mpLua);
    ImportDriveCommandKeyMap();
    mGroups.ImportTrackBuildingGroups(mpLua);
}

void cVQMAutomataScriptSystem::ImportDriveCommandKeyMap()
{
    // Emptied first, so that each early return below leaves no bindings at all instead of outdated
    // ones.
    mDriveCommandKeys.clear();
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBWinKeyAcceleratorRes> bindings;
    if (!resources ||
        !resources->GetPrivateResource(kDriveKeysResource, cIHBWinKeyAcceleratorRes::kIID,
                                       bindings.AsPPVoidParam(), 0, nullptr) ||
        !bindings)
        return;
    cJXAutoRefCount<cIHBWinKeyAccelerator> table =
        ScriptSystemMakeClass<cIHBWinKeyAccelerator>(kKeyAcceleratorClass);
    if (!table)
        return;
    table->Init();
    bindings->RegisterResources(table);
    for (uint32 command = 0; command < cIVQMAutomaton::kDriveCommandCount; ++command)
    {
        uint32 keys[kMaxKeysPerCommand] = {};
        // Goes in as the room in keys and is read back as the number of keys. The loop tests the
        // array size too, so a returned count of 10 would still read only 8 entries.
        uint32 count = kMaxKeysPerCommand;
        table->GetKeysForAccelerator(command, keys, count);
        // The lowest command of a key wins: later ones leave it alone.
        for (uint32 i = 0; i < count && i < kMaxKeysPerCommand; ++i)
            mDriveCommandKeys.emplace(keys[i], cIVQMAutomaton::ePlayerDriveCommand(command));
    }
    // The key codes have been copied into the map by now, so the table is no longer needed.
    table->Shutdown();
}

void cVQMAutomataScriptSystem::LogGroups() const
{
    // CreateOccupantGroup files automata groups in this map too, so one walk covers both sorts and
    // the automata map only picks the word.
    for (const auto& [name, group] : mGroups.GetOccupantGroupNameMap())
        VQMScriptValues::LogDiagnostic("%s group \"%s\": ID 0x%X, class 0x%X",
                                       mGroups.GetAutomataGroupMap().count(name) ? "Automata" : "Occupant",
                                       name.c_str(), group->GetGroupID(), group->mClassID);
}
