/*
 * Connects situations to their Lua functions and to the situations advisor. InitScriptRefs looks
 * up the functions by name in a situation's script table and keeps references in mScriptRefs,
 * which CallScriptFunction and the success check use later. The availability queries go through
 * the advisor's current advice, and RetireSituation takes a situation out of it. A reference holds
 * its function until it is released, so each one needs a matching Unref.
 */
#include "KZLua/cIKZLua.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <functional>

namespace
{
// The order must match the kScript constants, since the same index picks the name here and the
// slot in mScriptRefs.
constexpr const char* kScriptNames[cVQMCitySituationManager::kScriptFunctionCount] = {
    "on_success", "on_failure", "check_success", "find_target", "create_target", "init", "get_time_limit",
};
constexpr const char* kBaseAdviceTable = "base_citysituation_advice";

// True at the first current situation of the situations advisor that
// answers the test.
bool AnySituation(const std::function<bool(cIVQMCitySituationAdvice&)>& test)
{
    cIVQMAdvisor* advisor = cVQMCitySituationManager::situations_advisor();
    if (!advisor)
        return false;
    for (const auto& [advice, index] : advisor->GetCurrentAdvices())
    {
        // Made anew for each advice, so the reference to the last one is released before the next
        // query.
        cJXAutoRefCount<cIVQMCitySituationAdvice> situation;
        if (advice && advice->QueryInterface(cIVQMCitySituationAdvice::kIID, situation.AsPPVoidParam()) &&
            situation && test(*situation))
            return true;
    }
    return false;
}

// A reference to the function on top of the stack, which goes; none for
// anything else.
int RefFunctionOnTop(cIKZLua& lua)
{
    if (lua.IsFunction(-1))
        return lua.Ref(1);
    // Ref takes the function off the stack, so other values must be popped too; either way the
    // stack ends one lower.
    lua.Pop(1);
    return cVQMCitySituationManager::kNoScriptRef;
}
} // namespace

cIVQMAdvisor* cVQMCitySituationManager::situations_advisor()
{
    cIVQMAdvisorSystem* system = WL::spAdvisorSystem;
    return system ? system->GetAdvisor(kSituationsAdvisorID) : nullptr;
}

// An occupant that is null or not an automaton has no situation.
bool cVQMCitySituationManager::IsSituationAvailable(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!occupant || !occupant->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()) || !automaton)
        return false;
    return AnySituation([&automaton](cIVQMCitySituationAdvice& situation)
                        { return situation.IsAutomatonRelevant(automaton); });
}

// Looks for the exact group in each situation's own list.
bool cVQMCitySituationManager::IsSituationAvailable(uint32 group)
{
    return AnySituation(
        [group](cIVQMCitySituationAdvice& situation)
        {
            const cIVQMCitySituationAdvice::tGroups& groups = situation.GetAutomataGroups();
            return std::find(groups.begin(), groups.end(), group) != groups.end();
        });
}

// With null, releases all references; otherwise loads those of the given situation. A name the
// table has no function for leaves its slot unchanged, so a call with null must come first to
// clear an earlier situation's functions.
void cVQMCitySituationManager::InitScriptRefs(cIVQMCitySituationAdvice* advice)
{
    if (!advice)
    {
        for (int& ref : mScriptRefs)
        {
            if (mpLua && ref != kNoScriptRef)
                mpLua->Unref(ref);
            // Cleared even without Lua, so no slot keeps a stale number.
            ref = kNoScriptRef;
        }
        return;
    }
    if (!mpLua)
        return;
    nsIHBLua5::cStackPosSaver saved(mpLua);
    mpLua->GetRef(advice->GetScriptTableRef());
    if (!mpLua->IsTable(-1))
        return;
    // An absolute index, because the pushes in the loop would shift a relative one.
    const int table = mpLua->GetTop();
    for (int function = 0; function < kScriptFunctionCount; ++function)
    {
        mpLua->PushString(kScriptNames[function]);
        mpLua->GetTable(table);
        if (const int ref = RefFunctionOnTop(*mpLua); ref != kNoScriptRef)
        {
            // The old reference is released before it is overwritten, or its function would stay
            // held.
            if (mScriptRefs[function] != kNoScriptRef)
                mpLua->Unref(mScriptRefs[function]);
            mScriptRefs[function] = ref;
        }
    }
    // Only the time limit has a fallback: a situation without its own get_time_limit uses the one
    // of the base table.
    if (mScriptRefs[kScriptGetTimeLimit] == kNoScriptRef && KZLuaHelp::GetGlobal(mpLua, kBaseAdviceTable))
    {
        if (mpLua->IsTable(-1) &&
            KZLuaHelp::GetField(mpLua, kScriptNames[kScriptGetTimeLimit], mpLua->GetTop()))
            mScriptRefs[kScriptGetTimeLimit] = RefFunctionOnTop(*mpLua);
    }
}

// Calls the function with the script table as its one argument and drops any result. An unset
// reference or absent Lua makes it do nothing, so callers need not test for optional functions.
void cVQMCitySituationManager::CallScriptFunction(int tableRef, int functionRef)
{
    if (functionRef == kNoScriptRef || !mpLua)
        return;
    activate_resident_context();
    nsIHBLua5::cStackPosSaver saved(mpLua);
    mpLua->GetRef(functionRef);
    if (!mpLua->IsFunction(-1))
        return;
    mpLua->GetRef(tableRef);
    mpLua->CallProtected(1, 0);
}

void cVQMCitySituationManager::RetireSituation(cIVQMCitySituationAdvice* advice)
{
    if (!advice)
        return;
    // Leaving the advisor may drop another reference to the advice, which is still needed for the
    // last call.
    cJXAutoRefCount<cIVQMCitySituationAdvice> held(advice);
    if (cIVQMAdvisor* advisor = cVQMCitySituationManager::situations_advisor())
        advisor->RetireAdvice(advice->AsAdvice());
    HandleSituationUntriggered(advice);
}
