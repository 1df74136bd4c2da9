/*
 * Publishes the manager to scripts as a registry node with callable commands and two directly
 * bound values. add_registry_entries registers each entry with this manager as its context, and a
 * command gets the manager back through EntryContext. A command reads its inputs, calls the
 * manager and writes one result with SetResult. Activation is not carried out in the command but
 * posted as a message. A bound value refers to the manager's own field, so the entries must not
 * outlive the manager.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Helpers/VQMHexFromVariant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <iterator>

// The "sitmgr" node of the game data registry: what scripts reach of the
// situations through "vqmgame".

namespace
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;
using tCall = cIVQMGameDataRegistry::tValueCall;

constexpr const char* kRegistryNodeName = "sitmgr";
constexpr uint32 kResultParameter = 1;
constexpr int kValueFlags = 2;

// May give null, so each command tests it and falls back to a default result instead of failing
// the call.
cVQMCitySituationManager* EntryContext(void* datum, cIVQMGameDataRegistry* registry)
{
    return nsIVQMGameDataRegistry::CallContext<cVQMCitySituationManager>(datum, registry);
}

// Gives null for a missing parameter set as well as for too few parameters, so optional arguments
// need no test of their own.
const cIHBVariant* Input(cIHBCommandParameterSet* in, uint32 index)
{
    return in && in->GetParameterCount() > index ? in->GetParameter(index) : nullptr;
}

// The GUID is always the first argument. A missing one gives 0, which the commands treat as no
// mission.
uint32 GuidInput(cIHBCommandParameterSet* in)
{
    const cIHBVariant* guid = Input(in, 0);
    return guid ? VQMHexFromVariant(*guid) : 0;
}

// The value of absent is returned when the script leaves the argument out.
bool BoolInput(cIHBCommandParameterSet* in, uint32 index, bool absent)
{
    const cIHBVariant* input = Input(in, index);
    bool value = absent;
    if (input)
        input->GetValBool(value);
    return value;
}

// Takes a function that fills the variant, so each command can choose the variant's type while the
// place of the result stays the same.
template <class tSet> void SetResult(cIHBCommandParameterSet* out, tSet set)
{
    nsIVQMGameDataRegistry::SetCallResult(out, kResultParameter, set);
}

// Returns true in any case, like the other commands; no manager or no GUID shows as a count of 0.
bool SuccessCountCommand(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                         cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    const uint32 guid = GuidInput(in);
    const uint16 count = manager && guid ? manager->GetMissionSuccessCount(guid) : 0;
    SetResult(out, [count](cJXVariant& value) { value.SetValUint16(count); });
    return true;
}

bool ActivateCommand(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                     cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    const uint32 guid = GuidInput(in);
    // The second argument asks for an offer instead of an immediate start and is false when left
    // out. The && chain keeps a null manager or a GUID of 0 from being posted.
    const bool posted = manager && guid && manager->PostActivateSituation(guid, BoolInput(in, 1, false));
    SetResult(out, [posted](cJXVariant& value) { value.SetValBool(posted); });
    return true;
}

bool CurrentTargetCommand(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet* out,
                          cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    // A script gets a null object when there is no manager or no target.
    cIVQMOccupant* target = manager ? manager->GetCurrentTarget() : nullptr;
    SetResult(out, [target](cJXVariant& value) { value.SetValUnknown(target); });
    return true;
}

bool ActiveAutoCommand(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet* out,
                       cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    cIVQMAutomaton* automaton = manager ? manager->GetActiveAuto() : nullptr;
    SetResult(out, [automaton](cJXVariant& value) { value.SetValUnknown(automaton); });
    return true;
}

bool TargetNameCommand(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet* out,
                       cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    // Stays empty without a manager. The lambda below captures it by reference, which holds
    // because SetResult is done before this function returns.
    cJXString name;
    if (manager)
        manager->GetCurrentTargetName(name);
    SetResult(out, [&name](cJXVariant& value) { value.SetValString(name); });
    return true;
}

// Sets the visibility and returns the one before, so a script can put it back later. Called
// without an argument it shows the CSI.
bool ShowCSICommand(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                    cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    bool before = true;
    if (manager)
    {
        // Read before the setter runs, or the old state would be lost.
        before = manager->GetCSIVisible();
        manager->SetCSIVisible(BoolInput(in, 0, true));
    }
    SetResult(out, [before](cJXVariant& value) { value.SetValBool(before); });
    return true;
}

bool TargetsRemainingCommand(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet* out,
                             cIVQMGameDataRegistry* registry)
{
    cVQMCitySituationManager* manager = EntryContext(datum, registry);
    // Without a manager the answer is 1, not 0, so a script does not take the targets for
    // finished.
    const uint32 remaining = manager ? manager->GetNumTargetsRemaining() : 1;
    SetResult(out, [remaining](cJXVariant& value) { value.SetValUint32(remaining); });
    return true;
}
} // namespace

// True means that the message was posted, not that a mission has started; a situation that cannot
// start is not reported here. It returns false when there is no message server.
bool cVQMCitySituationManager::PostActivateSituation(uint32 guid, bool offer)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return false;
    cJXAutoRefCount<cJXMessage2Standard> post(new cJXMessage2Standard);
    post->SetType(kMsgActivateSituation);
    // The receiver finds the GUID in the first data field and the offer flag, as 1 or 0, in the
    // second.
    post->SetData1(guid);
    post->SetData2(offer ? 1 : 0);
    post->SetData3(0);
    return server->MessagePost(post, false);
}

void cVQMCitySituationManager::add_registry_entries()
{
    tRegistryPtr registry;
    if (!registry)
        return;
    const cIVQMGameDataRegistry::tEntryID node =
        registry->AddChildEntry(static_cast<cIVQMCitySituationManager*>(this), kRegistryNodeName,
                                registry->GetRootNodeEntry(), 0, nullptr);
    if (!node)
        return;
    const auto command = [&](const char* name, tCall call)
    {
        // A command is keyed by its function's address, so each one needs a function of its own.
        // The manager goes along as the context.
        registry->AddChildEntry(reinterpret_cast<void*>(call), name, call, node,
                                cIVQMGameDataRegistry::kEntryFlagCall, this);
    };
    const auto value = [&](const char* name, uint32& field)
    {
        // Keyed by and bound to the field itself, so scripts work on the member and not on a copy
        // taken here.
        registry->AddChildEntry(&field, name, nsIVQMGameDataRegistry::GenericValueExchnageFuncUint32, node,
                                kValueFlags, this);
    };
    // These names are what scripts call, so renaming one breaks the scripts that use it.
    command("get_success_count", &SuccessCountCommand);
    command("activate_situation", &ActivateCommand);
    command("get_current_target", &CurrentTargetCommand);
    command("get_active_auto", &ActiveAutoCommand);
    value("num_targets", mNumTargets);
    value("cur_target_index", mCurrentTargetIndex);
    command("get_target_name", &TargetNameCommand);
    command("show_CSI", &ShowCSICommand);
    command("num_targets_remaining", &TargetsRemainingCommand);
}

// Has to run while the manager still exists, as the entries hold its address and those of its
// fields.
void cVQMCitySituationManager::remove_registry_entries()
{
    if (tRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMCitySituationManager*>(this));
}
