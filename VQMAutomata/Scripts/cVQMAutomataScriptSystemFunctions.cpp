/*
 * Publishes the script functions of one registry node and carries out their calls.
 * AddRegistryEntries hangs the node and its seven functions in the registry and gives each
 * function this system as context; a callback finds that context again through its datum before it
 * does any work. The callbacks read their inputs by position with the small readers below, hand
 * the work to a manager and write the answer to the output set. Attaching and detaching share
 * cOccupantCall, which gathers manager, occupant and name. Every callback returns true, so a
 * script can tell failure only from a null object or a zero count, and three of the calls write no
 * result at all.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Helpers/VQMHexFromVariant.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

// The node "automata" of the game data registry: scripts create automata
// and controllers and attach controllers to occupants through it. Missing
// or unconvertible inputs take defaults; no call ever fails.

namespace
{
using ScriptSystemRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr int kScriptFunctionFlags = cIVQMGameDataRegistry::kEntryFlagCall;
// Callbacks write only this index of the output set; index 0 stays as it came.
constexpr uint32 kResultIndex = 1;
// Flags of a script's automaton when it gives none; a given value always
// gets the script-made bit.
constexpr uint32 kDefaultCreationFlags = 0x2000002;
constexpr uint32 kScriptCreationFlag = 0x2;
constexpr uint32 kFlagsInput = 4;
// A count, not an index: the key takes inputs 5, 6 and 7, which are all present once the set holds
// 8.
constexpr uint32 kExemplarKeyInputs = 8;

// The datum is the address a function was registered under, so the lookup leads to the context
// given in AddRegistryEntries. The context is only tested for null; the callbacks reach their
// managers by other ways.
bool HasScriptSystem(void* datum, cIVQMGameDataRegistry* registry)
{
    return registry && registry->GetEntryContext(registry->GetEntryID(datum));
}

uint32 InputCount(cIHBCommandParameterSet* in)
{
    return in ? in->GetParameterCount() : 0;
}

cIHBVariant* Input(cIHBCommandParameterSet* in, uint32 index)
{
    return in ? in->GetParameter(index) : nullptr;
}

uint32 HexInput(cIHBCommandParameterSet* in, uint32 index)
{
    const cIHBVariant* value = Input(in, index);
    return value ? VQMHexFromVariant(*value) : 0;
}

float FloatInput(cIHBCommandParameterSet* in, uint32 index)
{
    // The value is used only when the conversion reports success, so a failed one gives 0 whatever
    // it may have left in out.
    float out = 0.0f;
    const cIHBVariant* value = Input(in, index);
    return value && value->GetValFloat32(out) ? out : 0.0f;
}

cJXString TextInput(cIHBCommandParameterSet* in, uint32 index)
{
    cJXString text;
    // A failed conversion resets the text, so nothing half-written reaches the caller; a missing
    // input gives an empty text too.
    if (const cIHBVariant* value = Input(in, index); !value || !value->GetValString(text))
        text = cJXString();
    return text;
}

uint32 CreationFlagsInput(cIHBCommandParameterSet* in)
{
    uint32 flags = 0;
    const cIHBVariant* value = InputCount(in) > kFlagsInput ? Input(in, kFlagsInput) : nullptr;
    // A given 0x10 becomes 0x12, and a given 0 becomes 0x2. Only a missing or unconvertible value
    // yields the default 0x2000002, so passing 0 is not the same as passing nothing.
    return value && value->GetValUint32(flags) ? flags | kScriptCreationFlag : kDefaultCreationFlags;
}

// A null object is written as well, so the script receives an explicit null result. Without an
// output set the object is simply not reported.
void SetObjectResult(cIHBCommandParameterSet* out, cIHBUnknown* object)
{
    if (!out)
        return;
    cJXVariant result;
    result.SetValUnknown(object);
    out->SetParameter(kResultIndex, result);
}

cIVQMAutomataControllerManager* ControllerManager()
{
    cIVQMCity* city = WL::City();
    // Asked for anew at each call, because there may be no city; callers must handle null.
    return city ? city->GetAutomataControllerManager() : nullptr;
}

// The occupant that input 1 holds, with a reference the caller drops.
cJXAutoRefCount<cIVQMOccupant> OccupantInput(cIHBCommandParameterSet* in)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    // The return value is not consulted: cOccupantCall judges success by whether the pointer is
    // set.
    if (cIHBVariant* value = Input(in, 1))
        value->GetValUnknown(cIVQMOccupant::kIID, occupant.AsPPVoidParam());
    return occupant;
}

// The occupant and the text of input 0 of a call that needs both; false
// when there is no controller manager or no occupant.
struct cOccupantCall
{
    cOccupantCall(void* datum, cIHBCommandParameterSet* in, cIVQMGameDataRegistry* registry)
        : mpManager(HasScriptSystem(datum, registry) ? ControllerManager() : nullptr)
    {
        // Without a manager the inputs are not read, so occupant and name stay empty and the call
        // tests false.
        if (!mpManager)
            return;
        mpOccupant = OccupantInput(in);
        mName = TextInput(in, 0);
    }
    // The name takes no part in the test: an empty or missing one is still passed on to the
    // manager.
    explicit operator bool() const { return mpManager && mpOccupant; }

    // A plain pointer without a reference, while the occupant is held for as long as the call
    // object lives.
    cIVQMAutomataControllerManager* mpManager;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    cJXString mName;
};
} // namespace

void cVQMAutomataScriptSystem::AddRegistryEntries()
{
    ScriptSystemRegistryPtr registry;
    if (!registry)
        return;
    // The cast fixes which base's address identifies the node. RemoveRegistryEntries must pass the
    // same one, or it would not name this node.
    const auto node = registry->AddChildEntry(static_cast<cIVQMAutomataScriptSystem*>(this),
                                              kRegistryNodeName, registry->GetRootNodeEntry(), 0, nullptr);
    if (!node)
        return;
    struct cNamedFunction
    {
        const char* mName;
        cIVQMGameDataRegistry::tValueCall mCall;
    };
    static constexpr cNamedFunction kFunctions[] = {{"create_automaton", sCreateAutomaton},
                                                    {"create_controller", sCreateController},
                                                    {"attach_controller", sAttachController},
                                                    {"attach_controller_group", sAttachControllerGroup},
                                                    {"detach_controller", sDetachController},
                                                    {"detach_controller_group", sDetachControllerGroup},
                                                    {"get_source_building_count", sGetSourceBuildingCount}};
    // Each function's own address is its datum, which tells the entries apart, and the last
    // argument is the context that HasScriptSystem looks for. A null context there would make
    // every callback take its failure path.
    for (const cNamedFunction& function : kFunctions)
        registry->AddChildEntry(reinterpret_cast<void*>(function.mCall), function.mName, function.mCall, node,
                                kScriptFunctionFlags, this);
}

void cVQMAutomataScriptSystem::RemoveRegistryEntries()
{
    if (ScriptSystemRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMAutomataScriptSystem*>(this));
}

// Input 0 is a hex value passed on as the first creation argument, 1 to 3 are the position, 4 the
// flags and 5 to 7 the key. With input 0 alone, the automaton is made at (0, 0, 0) with flags
// 0x2000002 and a default key.
bool cVQMAutomataScriptSystem::sCreateAutomaton(void* datum, cIHBCommandParameterSet* in,
                                                cIHBCommandParameterSet* out, cIVQMGameDataRegistry* registry)
{
    if (!HasScriptSystem(datum, registry))
    {
        SetObjectResult(out, nullptr);
        return true;
    }
    const cQ3DVector3 position{FloatInput(in, 1), FloatInput(in, 2), FloatInput(in, 3)};
    // The key is all or nothing: with 7 inputs, the two parts that are present are ignored and the
    // default key is used.
    const cHBPersistResourceKey key =
        InputCount(in) >= kExemplarKeyInputs
            ? cHBPersistResourceKey{HexInput(in, 5), HexInput(in, 6), HexInput(in, 7)}
            : cHBPersistResourceKey{};
    cIVQMAutomaton* automaton = cVQMAutomataManager::StaticCreateAutomaton(
        HexInput(in, 0), position, CreationFlagsInput(in), key, nullptr, 0);
    // Registration comes before the automaton is handed to the script. When none was made, that
    // step is skipped and the result is null.
    if (automaton)
        automaton->RegisterInGameDataRegistry();
    SetObjectResult(out, automaton);
    return true;
}

bool cVQMAutomataScriptSystem::sCreateController(void* datum, cIHBCommandParameterSet* in,
                                                 cIHBCommandParameterSet* out,
                                                 cIVQMGameDataRegistry* registry)
{
    cIVQMAutomataControllerManager* manager =
        HasScriptSystem(datum, registry) ? ControllerManager() : nullptr;
    cIVQMAutomataController* controller = nullptr;
    if (manager)
    {
        const float position[3] = {FloatInput(in, 1), FloatInput(in, 2), FloatInput(in, 3)};
        // A controller with a position and no occupant; sAttachController makes the same call the
        // other way round, with an occupant and a null position.
        controller = manager->AddControllerFromTemplateName(nullptr, TextInput(in, 0), position);
    }
    SetObjectResult(out, controller);
    return true;
}

bool cVQMAutomataScriptSystem::sAttachController(void* datum, cIHBCommandParameterSet* in,
                                                 cIHBCommandParameterSet* out,
                                                 cIVQMGameDataRegistry* registry)
{
    cOccupantCall call(datum, in, registry);
    SetObjectResult(out,
                    call ? call.mpManager->AddControllerFromTemplateName(call.mpOccupant, call.mName, nullptr)
                         : nullptr);
    return true;
}

// Takes the name of an occupant group in input 0 and the occupant in input 1. The output set is
// left untouched, so the script is not told whether anything was attached.
bool cVQMAutomataScriptSystem::sAttachControllerGroup(void* datum, cIHBCommandParameterSet* in,
                                                      cIHBCommandParameterSet*,
                                                      cIVQMGameDataRegistry* registry)
{
    if (cOccupantCall call(datum, in, registry); call)
        call.mpManager->AddControllersFromOccupantGroup(call.mName, call.mpOccupant, nullptr);
    return true;
}

// Expects the same inputs as sAttachController, so the name is that of the template and not the
// controller object which attaching returned.
bool cVQMAutomataScriptSystem::sDetachController(void* datum, cIHBCommandParameterSet* in,
                                                 cIHBCommandParameterSet*, cIVQMGameDataRegistry* registry)
{
    if (cOccupantCall call(datum, in, registry); call)
        call.mpManager->RemoveController(call.mpOccupant, call.mName);
    return true;
}

bool cVQMAutomataScriptSystem::sDetachControllerGroup(void* datum, cIHBCommandParameterSet* in,
                                                      cIHBCommandParameterSet*,
                                                      cIVQMGameDataRegistry* registry)
{
    if (cOccupantCall call(datum, in, registry); call)
        call.mpManager->RemoveControllersFromOccupantGroup(call.mName, call.mpOccupant);
    return true;
}

bool cVQMAutomataScriptSystem::sGetSourceBuildingCount(void* datum, cIHBCommandParameterSet* in,
                                                       cIHBCommandParameterSet* out,
                                                       cIVQMGameDataRegistry* registry)
{
    uint32 count = 0;
    if (HasScriptSystem(datum, registry))
    {
        uint32 group = 0;
        // A missing or unconvertible group becomes 0, and the managers are still asked about it.
        if (const cIHBVariant* value = Input(in, 0); !value || !value->GetValUint32(group))
            group = 0;
        // The answer is not a sum: the first manager with a nonzero count wins, in the order
        // listed, and absent managers are passed over. With counts 0, 3, 5 and 0 the result is 3,
        // and the last two are not asked.
        for (cIVQMAutomataManager* manager :
             {WL::spVehicleManager, WL::spPedestrianManager, WL::spAircraftManager, WL::spWatercraftManager})
            if (manager && count == 0)
                count = manager->GetSourceBuildingCount(group);
    }
    if (out)
    {
        cJXVariant result;
        result.SetValUint32(count);
        out->SetParameter(kResultIndex, result);
    }
    return true;
}
