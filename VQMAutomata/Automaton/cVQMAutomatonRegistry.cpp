/*
 * Enters an automaton in the game data registry and answers the calls made through its entries.
 * Registration adds one node for the automaton, with its position and its calls as children. Each
 * call handler finds its automaton through the entry's context, checks its parameters and forwards
 * to the automaton. The handlers return true even when the automaton is not found or the
 * parameters do not fit, in which case nothing is done.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Helpers/VQMHexFromVariant.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"

// What scripts reach of an automaton that was entered in the game data
// registry: its position as three values and six calls.

namespace
{
using AutomatonRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr int kAutomatonValueFlags = 2;
constexpr int kAutomatonCallFlags = cIVQMGameDataRegistry::kEntryFlagCall;

// The automaton whose call entry holds the datum, found through the
// entry's context, the automaton's occupant.
cJXAutoRefCount<cIVQMAutomaton> AutomatonOfCall(void* datum, cIVQMGameDataRegistry* registry)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!registry)
        return automaton;
    // The context is a bare pointer, so it has to be cast back to the very type that
    // AddRegistryEntries stored it as.
    auto* context = static_cast<cIHBUnknown*>(registry->GetEntryContext(registry->GetEntryID(datum)));
    cIVQMAutomaton* found = nullptr;
    if (context && context->QueryInterface(cIVQMAutomaton::kIID, reinterpret_cast<void**>(&found)) && found)
    {
        automaton = found;
        // QueryInterface added a reference of its own, which is given back here. The returned
        // pointer keeps the automaton alive for the length of the call, even if that call removes
        // it.
        found->Release();
    }
    return automaton;
}

uint32 ParameterCount(cIHBCommandParameterSet* in)
{
    // A missing set counts as empty, so a caller that has checked the count may use the set.
    return in ? in->GetParameterCount() : 0;
}

// The resource key of three hexadecimal parameters from the first.
cHBPersistResourceKey KeyFromParameters(cIHBCommandParameterSet& in)
{
    // In the order type, group, instance. The caller has to make sure that there are at least
    // three parameters.
    return {VQMHexFromVariant(in[0]), VQMHexFromVariant(in[1]), VQMHexFromVariant(in[2])};
}
} // namespace

cIHBUnknown* cVQMAutomaton::RegistryIdentity()
{
    // The registry finds entries by address, and the bases of one object can have different
    // addresses. Entering, looking up and removing therefore go through this one.
    return static_cast<cIVQMAutomaton*>(this);
}

bool cVQMAutomaton::RegisterInGameDataRegistry()
{
    AutomatonRegistryPtr registry;
    // An automaton already entered is left as it is, so its entries are not added twice.
    if (!registry || registry->GetEntryID(RegistryIdentity()))
        return true;
    cIVQMAutomataScriptSystem* scripts = AutomataScriptSystem();
    unsigned long parent = scripts ? registry->GetEntryID(scripts) : 0;
    // Goes under the script system's entry if there is one, otherwise under the root.
    if (!parent)
        parent = registry->GetRootNodeEntry();
    const unsigned long node = registry->AddChildEntry(RegistryIdentity(), nullptr, parent, 0, nullptr);
    if (node)
        AddRegistryEntries(*registry, node);
    return true;
}

void cVQMAutomaton::AddRegistryEntries(cIVQMGameDataRegistry& registry, unsigned long node)
{
    using nsIVQMGameDataRegistry::GenericValueExchnageFuncFloat32;
    // The registry is given the address of the member and not a copy, so the entries must not
    // outlast the automaton.
    registry.AddChildEntry(&mPosition.x, "x", GenericValueExchnageFuncFloat32, node, kAutomatonValueFlags,
                           nullptr);
    registry.AddChildEntry(&mPosition.y, "y", GenericValueExchnageFuncFloat32, node, kAutomatonValueFlags,
                           nullptr);
    registry.AddChildEntry(&mPosition.z, "z", GenericValueExchnageFuncFloat32, node, kAutomatonValueFlags,
                           nullptr);
    struct cNamedCall
    {
        const char* mName;
        cIVQMGameDataRegistry::tValueCall mCall;
    };
    // Names as scripts use them, each with its handler; a new call needs a line here and a static
    // function of the same signature.
    static constexpr cNamedCall kCalls[] = {{"fade_out", sFadeOut},       {"remove", sRemove},
                                            {"attach_anim", sAttachAnim}, {"play_anim", sPlayAnim},
                                            {"play_sfx", sPlaySfx},       {"push_state", sPushState}};
    // Cast to cIHBUnknown before it becomes a bare pointer, to match the cast in AutomatonOfCall.
    void* occupant = static_cast<cIHBUnknown*>(AsOccupant());
    for (const cNamedCall& call : kCalls)
        registry.AddChildEntry(nullptr, call.mName, call.mCall, node, kAutomatonCallFlags, occupant);
}

bool cVQMAutomaton::UnregisterInGameDataRegistry()
{
    AutomatonRegistryPtr registry;
    // Removing an automaton that was not entered does nothing.
    if (registry && registry->GetEntryID(RegistryIdentity()))
        registry->RemoveChildEntry(RegistryIdentity());
    return true;
}

bool cVQMAutomaton::sFadeOut(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet*,
                             cIVQMGameDataRegistry* registry)
{
    if (auto automaton = AutomatonOfCall(datum, registry))
        automaton->Remove(false);
    return true;
}

bool cVQMAutomaton::sRemove(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet*,
                            cIVQMGameDataRegistry* registry)
{
    if (auto automaton = AutomatonOfCall(datum, registry))
        automaton->Remove(true);
    return true;
}

bool cVQMAutomaton::sAttachAnim(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                                cIVQMGameDataRegistry* registry)
{
    auto automaton = AutomatonOfCall(datum, registry);
    // Takes the first three parameters as a key and ignores any after them.
    if (automaton && ParameterCount(in) >= 3)
        automaton->AttachAnim(KeyFromParameters(*in), 1, true, -1.0f);
    return true;
}

bool cVQMAutomaton::sPlayAnim(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                              cIVQMGameDataRegistry* registry)
{
    auto automaton = AutomatonOfCall(datum, registry);
    if (!automaton)
        return true;
    // The number of parameters picks the form: three are a key, one is an animation's name. Other
    // numbers play nothing.
    if (ParameterCount(in) == 3)
        automaton->PlayAnim(KeyFromParameters(*in));
    else if (ParameterCount(in) == 1)
    {
        cJXString name;
        (*in)[0].GetValString(name);
        automaton->PlayAnimByName(name);
    }
    return true;
}

bool cVQMAutomaton::sPlaySfx(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                             cIVQMGameDataRegistry* registry)
{
    auto automaton = AutomatonOfCall(datum, registry);
    // A missing parameter and a sound of 0 both mean that nothing is played.
    const uint32 sound = ParameterCount(in) >= 1 ? VQMHexFromVariant((*in)[0]) : 0;
    if (automaton && sound)
        automaton->StartSFX(sound);
    return true;
}

bool cVQMAutomaton::sPushState(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                               cIVQMGameDataRegistry* registry)
{
    auto automaton = AutomatonOfCall(datum, registry);
    if (!automaton || ParameterCount(in) < 1)
        return true;
    uint32 type = 0;
    (*in)[0].GetValUint32(type);
    float seconds = 0.0f;
    const bool timed = ParameterCount(in) >= 2 && (*in)[1].GetValFloat32(seconds);
    // Scripts give seconds and the state takes milliseconds: 2.5 becomes 2500. Without a readable
    // second parameter the timeout is -1.
    automaton->PushState(type, nullptr, timed ? seconds * 1000.0f : -1.0f, false, 0, 0, nullptr);
    return true;
}
