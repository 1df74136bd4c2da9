/*
 * Turns one entry of the scripts' advices table into the fields of a driving mission. Init runs
 * the base class's Init, finds the entry by its number, reads the lists and a few flags, and takes
 * a Lua reference to the entry. UpdateSituationFields works from that reference, so it can run
 * again later to pick up changed values, and it does nothing before Init has taken the reference
 * or after Shutdown has dropped it. The read_ helpers expect the entry's absolute stack index,
 * because they push further values while they work.
 */
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Lua/KZLuaTableRef.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Sets the flag when the key is a true boolean; flags are never cleared.
void AddFlagIf(cIKZLua* lua, const char* key, int table, uint32 flag, uint32& flags)
{
    bool on = false;
    KZLuaHelp::ReadTableField(lua, key, on, table);
    if (on)
        flags |= flag;
}

// A list of numbers, or a single number, under the key; the list as it was
// when the key is missing or holds no numbers.
void ReadGroups(cIKZLua* lua, const char* key, int table, std::vector<uint32>& out)
{
    if (!KZLuaHelp::GetField(lua, key, table))
        return;
    // Filled apart from the caller's list, so that a failed read cannot leave it half changed.
    std::vector<uint32> read;
    if (KZLuaHelp::ReadTableAsArray(lua, read, lua->GetTop()))
        out = std::move(read);
    lua->Pop(1);
}

uint16 Low16(double value)
{
    // Keeps the lower 16 bits, so 65537 comes out as 1.
    return uint16(nHBLua5Numbers::TruncateToUint32(value));
}

// The city's width in metres.
float CityWidth()
{
    const cIVQMCity* city = WL::spCity;
    // 64 cells of 16 metres give 1024; without a city the width is 0.
    return city ? float(city->CellCountX()) * city->CellWidthX() : 0.0f;
}
} // namespace

cVQMCitySituationAdvice::cVQMCitySituationAdvice() = default;

cVQMCitySituationAdvice::~cVQMCitySituationAdvice() = default;

bool cVQMCitySituationAdvice::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMCitySituationAdvice::kIID)
        return cVQMAdvice::QueryInterface(iid, out);
    *out = static_cast<cIVQMCitySituationAdvice*>(this);
    // This reference belongs to the caller, who has to release it.
    AddRef();
    return true;
}

// Both base classes declare the counting methods; this override and Release send the two to the
// single count in cVQMAdvice, so a reference taken through one interface can be released through
// the other.
uint32 cVQMCitySituationAdvice::AddRef()
{
    return cVQMAdvice::AddRef();
}

uint32 cVQMCitySituationAdvice::Release()
{
    return cVQMAdvice::Release();
}

cIVQMAdvice* cVQMCitySituationAdvice::AsAdvice()
{
    return this;
}

// Reads the entry with the given number and answers true only when both the base class and this
// class could read it. When just the base class fails, the mission fields are filled all the same.
bool cVQMCitySituationAdvice::Init(int32 tableIndex)
{
    const bool read = cVQMAdvice::Init(tableIndex);
    mFlags |= kAdviceFlagAdvisorOnly;
    cIKZLua* lua = Lua();
    // Leaves before the context push below, so that push and pop stay paired.
    if (!lua)
        return false;
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    // Makes this advice the context advice for the reads that follow, until the pop at the end.
    if (system)
        system->PushContextAdvice(this);
    bool found = false;
    {
        // Restores the stack at the end of this block, before UpdateSituationFields pushes the
        // entry again by its reference.
        nsIHBLua5::cStackPosSaver saved(lua);
        lua->GetGlobal(nsAdvisorScript::kAdvicesTable);
        // When the global is no table, it stays on top and the check below finds no entry.
        if (lua->IsTable(-1))
        {
            lua->PushNumber(tableIndex);
            lua->GetTable(-2);
        }
        found = lua->IsTable(-1);
        if (found)
        {
            const int table = lua->GetTop();
            read_lists(table);
            AddFlagIf(lua, "create_target", table, kSituationFlagCreateTarget, mSituationFlags);
            AddFlagIf(lua, "always_create_target", table, kSituationFlagAlwaysCreateTarget, mSituationFlags);
            AddFlagIf(lua, "training_mission", table, kSituationFlagTrainingMission, mSituationFlags);
            // Ref works on the value on top of the stack, so a copy of the entry is pushed for it.
            lua->PushValue(table);
            // A repeated Init gives the old reference back first; otherwise the earlier table
            // could never be collected.
            if (mScriptTableRef != kNoFunction)
                lua->Unref(mScriptTableRef);
            mScriptTableRef = lua->Ref(1);
        }
    }
    if (found)
        UpdateSituationFields();
    // Reached whether or not the entry was found, which balances the push above.
    if (system)
        system->PopContextAdvice();
    return found && read;
}

void cVQMCitySituationAdvice::read_lists(int table)
{
    cIKZLua* lua = Lua();
    ReadGroups(lua, "automata_list", table, mAutomataGroups);
    ReadGroups(lua, "target_list", table, mTargetGroups);
    // The flag follows the presence of the key, not the contents: a sequence of zeros sets it and
    // leaves the list empty.
    if (!KZLuaHelp::GetField(lua, "target_sequence", table))
        return;
    mSituationFlags |= kSituationFlagTargetSequence;
    // ReadGroups fetches the field itself, so the one pushed for the test comes off first.
    lua->Pop(1);
    ReadGroups(lua, "target_sequence", table, mTargetSequence);
    // Zeros are dropped and the order is kept: 5, 0, 7 becomes 5, 7.
    std::erase(mTargetSequence, 0u);
}

bool cVQMCitySituationAdvice::Shutdown()
{
    cVQMAdvice::Shutdown();
    if (cIKZLua* lua = Lua(); lua && mScriptTableRef != kNoFunction)
        lua->Unref(mScriptTableRef);
    // Forgotten even when Lua is gone, so that a second Shutdown does not release the reference
    // twice.
    mScriptTableRef = kNoFunction;
    return true;
}

bool cVQMCitySituationAdvice::GetTrigger() const
{
    return cVQMAdvice::GetTrigger();
}

uint32 cVQMCitySituationAdvice::GetHBCLSID() const
{
    return kCLSID;
}

// Reads the keys that may change after Init. The automata, target and sequence lists and the flags
// that Init adds are left alone.
void cVQMCitySituationAdvice::UpdateSituationFields()
{
    cIKZLua* lua = Lua();
    if (!lua || mScriptTableRef == kNoFunction)
        return;
    nsIHBLua5::cStackPosSaver saved(lua);
    // Goes by the reference and not through the global table, so it reaches the same entry that
    // Init found.
    lua->GetRef(mScriptTableRef);
    if (!lua->IsTable(-1))
        return;
    // An absolute index, which stays right while the helpers push values above the entry.
    const int table = lua->GetTop();
    KZLuaHelp::ReadTableField(lua, "condition", mCondition, table);
    // Pairs a key with the member that receives it; another float key needs just one more row.
    const std::pair<const char*, float*> floats[] = {
        {"time_limit", &mTimeLimit},
        {"success_distance", &mSuccessDistance},
        {"min_target_distance", &mMinTargetDistance},
        {"max_target_distance", &mMaxTargetDistance},
        {"success_timeout", &mSuccessTimeout},
        {"delay_after_disabled", &mDelayAfterDisabled},
        {"active_radius", &mActiveRadius},
    };
    for (const auto& [key, field] : floats)
        KZLuaHelp::ReadTableField(lua, key, *field, table);
    read_flags(table);
    read_evade_list(table);
    read_coverage(table);
    read_rewards(table);
}

// Runs at every UpdateSituationFields, but can only add: a key that was true once keeps its flag
// after the script sets it to false.
void cVQMCitySituationAdvice::read_flags(int table)
{
    cIKZLua* lua = Lua();
    AddFlagIf(lua, "service_mission", table, kSituationFlagServiceMission, mSituationFlags);
    AddFlagIf(lua, "use_lot_boundary", table, kSituationFlagUseLotBoundary, mSituationFlags);
    AddFlagIf(lua, "myzell_mission", table, kSituationFlagMyZellMission, mSituationFlags);
    AddFlagIf(lua, "pursuit_mission", table, kSituationFlagPursuitMission, mSituationFlags);
}

void cVQMCitySituationAdvice::read_evade_list(int table)
{
    cIKZLua* lua = Lua();
    if (!KZLuaHelp::GetField(lua, "evade_list", table))
        return;
    lua->Pop(1);
    // A pursuit mission keeps its evade list but goes without the evade flag, so the flag and
    // HasEvadeList can differ.
    bool pursuit = false;
    KZLuaHelp::ReadTableField(lua, "pursuit_mission", pursuit, table);
    if (!pursuit)
        mSituationFlags |= kSituationFlagEvade;
    ReadGroups(lua, "evade_list", table, mEvadeList);
    KZLuaHelp::ReadTableField(lua, "evade_distance", mEvadeDistance, table);
    KZLuaHelp::ReadTableField(lua, "evade_timeout", mEvadeTimeout, table);
}

void cVQMCitySituationAdvice::read_coverage(int table)
{
    cIKZLua* lua = Lua();
    KZLuaHelp::ReadTableField(lua, "coverage_type", mCoverageType, table);
    // The cases are the values of eCoverageType. Open land (5) and water (6) need no further key,
    // and fields that belong to another type are not touched.
    switch (mCoverageType)
    {
    case 1:
        KZLuaHelp::ReadTableField(lua, "coverage_zone", mCoverageZone, table);
        break;
    case 2:
        KZLuaHelp::ReadTableField(lua, "coverage_lot", mCoverageOccupantGroup, table);
        break;
    case 3:
        KZLuaHelp::ReadTableField(lua, "coverage_network", mCoverageNetworkType, table);
        break;
    case 4:
        read_coverage_rect(table);
        break;
    case 7:
        read_coverage_cells(table);
        break;
    default:
        break;
    }
    KZLuaHelp::ReadTableField(lua, "coverage_cells_min", mCoverageCellsMin, table);
    KZLuaHelp::ReadTableField(lua, "coverage_cells_max", mCoverageCellsMax, table);
    KZLuaHelp::ReadTableField(lua, "coverage_success_count", mCoverageSuccessCount, table);
    // Starts at 0 at each read, so a missing key gives a fraction of 0; 75 in the script becomes
    // 0.75.
    float percent = 0.0f;
    KZLuaHelp::ReadTableField(lua, "coverage_success_pct", percent, table);
    mCoverageSuccessFraction = percent * 0.01f;
}

void cVQMCitySituationAdvice::read_coverage_rect(int table)
{
    cIKZLua* lua = Lua();
    // Reset first, so that a missing key leaves zeros and not the rectangle of an earlier read.
    mCoverageRect = tCellRect{};
    if (!KZLuaHelp::GetField(lua, "coverage_rect", table))
        return;
    std::vector<float> numbers;
    KZLuaHelp::ReadTableAsArray(lua, numbers, lua->GetTop());
    lua->Pop(1);
    // Guarantees the four numbers used below: 2, 3, 8 gets a 0 as maxZ, and a fifth number is cut
    // off.
    numbers.resize(4, 0.0f);
    mCoverageRect = tCellRect{Low16(numbers[0]), Low16(numbers[1]), Low16(numbers[2]), Low16(numbers[3])};
}

void cVQMCitySituationAdvice::read_coverage_cells(int table)
{
    cIKZLua* lua = Lua();
    // Emptied first, so that reading again does not add the cells a second time.
    mCoverageCells.clear();
    if (!KZLuaHelp::GetField(lua, "coverage_cells", table))
        return;
    // Made with the field already pushed, so the field itself stays until the saver in
    // UpdateSituationFields goes. The later reads use the absolute index and are not disturbed.
    nsIHBLua5::cStackPosSaver saved(lua);
    if (!lua->IsTable(-1))
        return;
    KZLuaTableRef cells(lua, lua->GetTop());
    for (bool more = cells.begin(); more; more = cells.next())
    {
        // The iteration leaves the entry's value on top; one that is no table is skipped.
        if (!lua->IsTable(-1))
            continue;
        const int entry = lua->GetTop();
        lua->RawGetI(entry, 1);
        lua->RawGetI(entry, 2);
        // An entry of 12 and 40 adds the cell x 12, z 40; one without two numbers adds nothing.
        if (lua->IsNumber(-2) && lua->IsNumber(-1))
            mCoverageCells.push_back(tCell{Low16(lua->ToNumber(-2)), Low16(lua->ToNumber(-1))});
        // Takes both numbers off before next(), which needs the stack as the iteration left it.
        lua->Pop(2);
    }
}

void cVQMCitySituationAdvice::read_rewards(int table)
{
    cIKZLua* lua = Lua();
    KZLuaHelp::ReadTableField(lua, "evil_twin", mEvilTwinGuid, table);
    KZLuaHelp::ReadTableField(lua, "reward_guid", mRewardGuid, table);
    KZLuaHelp::ReadTableField(lua, "success_aura_radius", mSuccessAuraRadius, table);
    KZLuaHelp::ReadTableField(lua, "success_aura_magnitude", mSuccessAuraMagnitude, table);
    KZLuaHelp::ReadTableField(lua, "success_effect", mSuccessEffect, table);
    KZLuaHelp::ReadTableField(lua, "success_money", mSuccessMoney, table);
    KZLuaHelp::ReadTableField(lua, "failure_aura_radius", mFailureAuraRadius, table);
    KZLuaHelp::ReadTableField(lua, "failure_aura_magnitude", mFailureAuraMagnitude, table);
    KZLuaHelp::ReadTableField(lua, "failure_effect", mFailureEffect, table);
    KZLuaHelp::ReadTableField(lua, "failure_money", mFailureMoney, table);
}

// A script value of 0 or below counts as not given. The city is then asked at each call, and
// without one the answer is 0.
float cVQMCitySituationAdvice::GetMaxTargetDistance() const
{
    return mMaxTargetDistance > 0.0f ? mMaxTargetDistance : CityWidth();
}

// Both values are written even when the answer is false. The other aura, effect and money getters
// fill their output in the same way.
bool cVQMCitySituationAdvice::GetSuccessAura(float& radius, float& magnitude) const
{
    radius = mSuccessAuraRadius;
    magnitude = mSuccessAuraMagnitude;
    return radius > 0.0f;
}

bool cVQMCitySituationAdvice::GetFailureAura(float& radius, float& magnitude) const
{
    radius = mFailureAuraRadius;
    magnitude = mFailureAuraMagnitude;
    return radius > 0.0f;
}

bool cVQMCitySituationAdvice::GetSuccessEffectName(cJXString& name) const
{
    name = mSuccessEffect;
    return name.Strlen() != 0;
}

bool cVQMCitySituationAdvice::GetFailureEffectName(cJXString& name) const
{
    name = mFailureEffect;
    return name.Strlen() != 0;
}

// A negative amount also answers true, as only 0 means no money.
bool cVQMCitySituationAdvice::GetSuccessMoney(int64& amount) const
{
    amount = mSuccessMoney;
    return amount != 0;
}

bool cVQMCitySituationAdvice::GetFailureMoney(int64& amount) const
{
    amount = mFailureMoney;
    return amount != 0;
}

// False for a null automaton, for one that is no occupant, and for any automaton when the mission
// names no groups.
bool cVQMCitySituationAdvice::IsAutomatonRelevant(cIVQMAutomaton* automaton) const
{
    const cIVQMOccupant* occupant = automaton ? automaton->AsOccupant() : nullptr;
    if (!occupant)
        return false;
    return std::any_of(mAutomataGroups.begin(), mAutomataGroups.end(),
                       [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
}

// True when one group is in both lists: 1, 2 matches a mission for 2, 3. An empty list on either
// side matches nothing.
bool cVQMCitySituationAdvice::IsGroupRelevant(const tGroups& groups) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [this](uint32 group) {
                           return std::find(mAutomataGroups.begin(), mAutomataGroups.end(), group) !=
                                  mAutomataGroups.end();
                       });
}

cIHBUnknown* ZADID_CreatecVQMCitySituationAdvice()
{
    // Both bases lead to cIHBUnknown, so the cast has to name the one to go through. No reference
    // is added here.
    return static_cast<cIVQMAdvice*>(new cVQMCitySituationAdvice);
}

uint32 ZADID_cVQMCitySituationAdviceCLSID()
{
    return cVQMCitySituationAdvice::kCLSID;
}
