/*
 * Poses as a mission whose answers come straight from public fields, so a test can set up a
 * definition without a script. One object is both the mission interface and a cVQMAdvice, and the
 * advice base holds the GUID, priority, title, message and the reference count. Answers without a
 * field are fixed, mostly zero, with a success distance of 16. A few are worked out from the
 * fields, such as whether there is an aura, an effect or money.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cVQMAdvice.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>

// A mission whose definition a test sets field by field; an advice of the
// given GUID and priority.
class cFakeSituation : public cIVQMCitySituationAdvice, public cVQMAdvice
{
public:
    cFakeSituation(int32 guid, int32 priority)
    {
        // These fields are inherited, so they can't stand in the initializer list.
        mGUID = guid;
        mPriority = priority;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The mission interface is answered here and the rest is left to the advice base. The
        // caller gets a reference of its own and has to release it.
        if (iid != cIVQMCitySituationAdvice::kIID)
            return cVQMAdvice::QueryInterface(iid, out);
        *out = static_cast<cIVQMCitySituationAdvice*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the counting methods. Sending them to the advice keeps one count for the
    // whole object, whichever interface a caller holds.
    uint32 AddRef() override { return cVQMAdvice::AddRef(); }
    uint32 Release() override { return cVQMAdvice::Release(); }

    // Gives the advice side of the same object without adding a reference.
    cIVQMAdvice* AsAdvice() override { return this; }
    void SetTitleAndMessage(const char* title, const char* message)
    {
        static_cast<cIHBString&>(mTitle) = cJXString(title);
        static_cast<cIHBString&>(mMessage) = cJXString(message);
    }
    uint32 GetSuccessCondition() const override { return condition; }
    bool GetSuccessConditionText(cIHBString&) const override { return false; }
    float GetTimeLimit() const override { return 0.0f; }
    float GetSuccessDistance() const override { return 16.0f; }
    float GetMinTargetDistance() const override { return minTargetDistance; }
    float GetMaxTargetDistance() const override { return maxTargetDistance; }
    float GetSuccessTimeout() const override { return successTimeout; }
    float GetDelayAfterDisabled() const override { return delayAfterDisabled; }
    const tGroups& GetAutomataGroups() const override { return groups; }
    const tGroups& GetTargetGroups() const override { return targetGroups; }
    uint32 GetSituationFlags() const override { return flags; }
    // One shared bit is enough: flags 4 with mask 6 gives true. A mask of 0 gives false.
    bool CheckSituationFlag(uint32 mask) const override { return (flags & mask) != 0; }
    const tGroups& GetTargetSequence() const override { return sequence; }
    // Goes by the flag and not by the list, so a test that fills sequence must set the flag as
    // well. The evade list differs: there it is enough that the list isn't empty.
    bool HasTargetSequence() const override { return (flags & kSituationFlagTargetSequence) != 0; }
    const tGroups& GetEvadeList() const override { return evadeList; }
    bool HasEvadeList() const override { return !evadeList.empty(); }
    float GetEvadeDistance() const override { return 0.0f; }
    float GetEvadeTimeout() const override { return 0.0f; }
    const cIHBString& GetSuccessText() override { return text; }
    const cIHBString& GetFailureText() override { return text; }
    const cIHBString& GetProgressText(uint16) override { return text; }
    uint32 GetSituationImageId() const override { return 0; }
    uint32 GetSuccessImageId() const override { return 0; }
    int32 GetSuccessMood() const override { return 0; }
    uint32 GetFailureImageId() const override { return 0; }
    int32 GetFailureMood() const override { return 0; }
    int32 GetScriptTableRef() const override { return tableRef; }
    uint32 GetEvilTwinGuid() const override { return 0; }
    uint32 GetRewardGuid() const override { return rewardGuid; }
    const cIHBString& GetRewardProgressText() override { return text; }
    const cIHBString& GetRewardUnlockedText() override { return text; }
    uint32 GetRewardUnlockedImageId() const override { return 0; }
    uint32 GetCoverageType() const override { return coverageType; }
    uint32 GetCoverageZone() const override { return coverageZone; }
    uint32 GetCoverageOccupantGroup() const override { return coverageGroup; }
    uint32 GetCoverageNetworkType() const override { return coverageNetwork; }
    const tCellRect& GetCoverageRect() const override { return rect; }
    const tCells& GetCellCoverageList() const override { return cells; }
    uint32 GetCoverageCellsMin() const override { return coverageMin; }
    uint32 GetCoverageCellsMax() const override { return coverageMax; }
    uint32 GetCoverageSuccessCount() const override { return coverageSuccessCount; }
    float GetCoverageSuccessPct() const override { return 0.0f; }
    // Both values are written even when the answer is false. The radius alone decides: radius 0
    // with magnitude 5 means no aura.
    bool GetSuccessAura(float& radius, float& magnitude) const override
    {
        radius = successAura[0];
        magnitude = successAura[1];
        return radius > 0.0f;
    }
    // An empty name means no effect; the caller's string is overwritten either way.
    bool GetSuccessEffectName(cJXString& name) const override
    {
        name = successEffect;
        return name.Strlen() != 0;
    }
    // Only zero means no money. A loss such as -500 is an amount and gives true.
    bool GetSuccessMoney(int64& amount) const override
    {
        amount = successMoney;
        return amount != 0;
    }
    bool GetFailureAura(float& radius, float& magnitude) const override
    {
        radius = failureAura[0];
        magnitude = failureAura[1];
        return radius > 0.0f;
    }
    bool GetFailureEffectName(cJXString& name) const override
    {
        name = failureEffect;
        return name.Strlen() != 0;
    }
    bool GetFailureMoney(int64& amount) const override
    {
        amount = failureMoney;
        return amount != 0;
    }
    float GetActiveRadius() const override { return activeRadius; }
    bool IsAutomatonRelevant(cIVQMAutomaton* automaton) const override
    {
        // A null automaton, or one that has no occupant, is never relevant.
        const cIVQMOccupant* occupant = automaton ? automaton->AsOccupant() : nullptr;
        // One matching group is enough, and a mission without groups matches nobody.
        return occupant && std::any_of(groups.begin(), groups.end(),
                                       [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
    }
    bool IsGroupRelevant(const tGroups& asked) const override
    {
        // True if the two lists share a group: asking for { 9, 5 } of a mission with group 5
        // succeeds. If either list is empty the answer is false.
        return std::any_of(asked.begin(), asked.end(),
                           [this](uint32 group)
                           { return std::find(groups.begin(), groups.end(), group) != groups.end(); });
    }
    // Nothing to refresh, since the getters read the fields directly and a changed field shows at
    // the next call.
    void UpdateSituationFields() override {}

    // The fields start out as a mission without condition, limits, groups or rewards, so a test
    // sets just those its case is about.
    uint32 condition = kConditionNone;
    float minTargetDistance = 0.0f;
    float successTimeout = 0.0f;
    float activeRadius = 0.0f;
    uint32 coverageType = 0;
    uint32 coverageGroup = 0;
    uint32 coverageZone = 0;
    uint32 coverageNetwork = 0;
    uint32 coverageMin = 0;
    uint32 coverageMax = 0;
    uint32 coverageSuccessCount = 0;
    float maxTargetDistance = 0.0f;
    float delayAfterDisabled = 0.0f;
    uint32 flags = 0;
    tGroups groups;
    tGroups evadeList;
    tGroups targetGroups;
    tGroups sequence;
    tGroups none;
    tCellRect rect;
    tCells cells;
    // This one string answers for the success, failure, progress and reward texts, so they can't
    // differ from each other.
    cJXString text;
    uint32 rewardGuid = 0;
    int32 tableRef = kNoFunction;
    // The radius comes first, then the magnitude. Both start at 0, which the getters report as no
    // aura.
    float successAura[2] = {};
    float failureAura[2] = {};
    cJXString successEffect;
    cJXString failureEffect;
    int64 successMoney = 0;
    int64 failureMoney = 0;
};
