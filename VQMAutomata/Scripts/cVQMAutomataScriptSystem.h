#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"

#include <unordered_map>

class cIHBCommandParameterSet;
class cIVQMGameDataRegistry;

// The city component that runs the automata configuration scripts once, at
// Init, in an interpreter of its own, turns the tables they leave into
// groups, controller templates and tracked building groups, maps keys to
// player-drive commands, and from then on only answers lookups. It also
// offers scripts the node "automata" of the game data registry. Its record
// holds only a version: the configuration is rebuilt from the scripts.
class cVQMAutomataScriptSystem : public cIVQMAutomataScriptSystem,
                                 public cIHBMessageTarget2,
                                 public cIHBMessageTarget,
                                 public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x4A1B664E;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kAnimationTickPriority = 192;
    static constexpr uint32 kScriptGroup = 0x4A5E8F3F;
    static constexpr int kInterpreterOpenFlags = 126;
    static constexpr uint32 kVehicleGroup = 0x4002;
    static constexpr uint32 kPedestrianGroup = 0x4001;
    static constexpr uint32 kVehicleClass = 0x896E714A;
    static constexpr uint32 kPedestrianClass = 0x896E75AF;
    static constexpr cHBPersistResourceKey kDriveKeysResource{0xA2E3D533, 0x6A231EAA, 0x0C0EAAD0};
    static constexpr uint32 kMaxKeysPerCommand = 8;
    // The one window message the system claims to handle.
    static constexpr uint32 kClaimedWindowMessage = 0x87163754;
    static constexpr const char* kRegistryNodeName = "automata";

    cVQMAutomataScriptSystem() = default;
    ~cVQMAutomataScriptSystem() override;
    cVQMAutomataScriptSystem(const cVQMAutomataScriptSystem&) = delete;
    cVQMAutomataScriptSystem& operator=(const cVQMAutomataScriptSystem&) = delete;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    // cIHBUnknown: 1 answers the serializable part.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMAutomataScriptSystem, in slot order.
    bool Init() override;
    bool Shutdown() override;
    const cVQMOccupantGroupTemplate::tNameMap& GetAutomataGroupMap() const override;
    cVQMOccupantGroupTemplate* GetAutomataGroup(const cJXString& name) override;
    cVQMOccupantGroupTemplate* GetAutomataGroup(uint32 groupID) override;
    const cVQMOccupantGroupTemplate::tNameMap& GetOccupantGroupNameMap() const override;
    const cVQMOccupantGroupTemplate::tIDMap& GetOccupantGroupIDMap() const override;
    const std::vector<cVQMOccupantGroupTemplate*>& GetSpecialFilterOccupantGroups() const override;
    cVQMOccupantGroupTemplate* GetOccupantGroup(const cJXString& name) override;
    cVQMOccupantGroupTemplate* GetOccupantGroup(uint32 groupID) override;
    cVQMOccupantGroupTemplate* CreateOccupantGroup(const cJXString& name, uint32 groupID,
                                                   bool automataGroup) override;
    cIVQMAutomaton::ePlayerDriveCommand GetDriveCommand(uint32 keyCode) const override;
    const tControllerTemplateMap& GetControllerTemplateMap() const override;
    tControllerTemplate* CreateControllerTemplate(const cJXString& name, uint32 kind) override;
    const tControllerTemplate* GetControllerTemplate(const cJXString& name) override;
    const std::vector<uint32>& GetTrackBuildingGroups() const override;

    // Animation ticks arrive here and are ignored.
    bool DoMessage(cIHBMessage2* message) override;
    bool DoMessage(cHBMessage& message) override;

    // cIHBSerializable.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

private:
    void RegisterTicks(bool on);
    void CreateDefaultGroups();
    // Runs the package scripts and imports what they leave; the interpreter
    // is gone afterwards.
    void RunScripts();
    bool OpenInterpreter();
    void CloseInterpreter();
    void SetScriptGlobals();
    void ImportScriptTables();
    void ImportDriveCommandKeyMap();
    void LogGroups() const;

    void AddRegistryEntries();
    void RemoveRegistryEntries();

    // The script functions of the node "automata".
    static bool sCreateAutomaton(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                 cIVQMGameDataRegistry* registry);
    static bool sCreateController(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                  cIVQMGameDataRegistry* registry);
    static bool sAttachController(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                  cIVQMGameDataRegistry* registry);
    static bool sAttachControllerGroup(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                       cIVQMGameDataRegistry* registry);
    static bool sDetachController(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                  cIVQMGameDataRegistry* registry);
    static bool sDetachControllerGroup(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                       cIVQMGameDataRegistry* registry);
    static bool sGetSourceBuildingCount(void* datum, cIHBCommandParameterSet* in,
                                        cIHBCommandParameterSet* out, cIVQMGameDataRegistry* registry);

    bool mbInitialized = false;
    uint32 mRefCount = 0;
    cJXAutoRefCount<cIKZLua> mpLua;
    cVQMOccupantGroupStore mGroups;
    cVQMControllerTemplateStore mControllerTemplates;
    std::unordered_map<uint32, cIVQMAutomaton::ePlayerDriveCommand> mDriveCommandKeys;
};
