/*
 * Holds a mission's script values as fields with defaults and serves them through two interfaces,
 * the mission's own and the general advice one that comes with cVQMAdvice. Init fills the fields
 * and takes the table reference, UpdateSituationFields refreshes part of them, and Shutdown gives
 * the reference back. The inline getters return fields and run no script, so they show the state
 * of the last read.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cVQMAdvice.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"

// The advice of a driving mission: it reads the mission's keys from its
// entry of the scripts' "advices" and keeps that entry referenced, so that
// the texts, pictures and moods are read from it again at each request.
class cVQMCitySituationAdvice : public cIVQMCitySituationAdvice, public cVQMAdvice
{
public:
    static constexpr uint32 kCLSID = 0x8BE3753B;
    // The texts for the success conditions; kConditionNone and kConditionScriptedTarget have none.
    static constexpr uint32 kTextConditionReachTarget = 0x0C2BD5FB;
    static constexpr uint32 kTextConditionEscapeCity = 0x2C2BD613;
    static constexpr uint32 kTextConditionDisableTarget = 0x0C2BD605;
    static constexpr uint32 kTextConditionCellCoverage = 0x8C2BD60A;
    // The format of the note on a rival mission; its one argument is the
    // rival's GUID.
    static constexpr uint32 kTextEvilTwinNote = 0x2C104D8C;
    // In metres, and in force until the script's own distance has been read.
    static constexpr float kDefaultSuccessDistance = 16.0f;

    cVQMCitySituationAdvice();
    ~cVQMCitySituationAdvice() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cVQMAdvice
    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool GetTrigger() const override;
    uint32 GetHBCLSID() const override;
    const cIHBString& GetTextMessage() const override;
    const cIHBString& GetTextTitle() const override;

    // cIVQMCitySituationAdvice
    cIVQMAdvice* AsAdvice() override;
    uint32 GetSuccessCondition() const override { return mCondition; }
    bool GetSuccessConditionText(cIHBString& text) const override;
    float GetTimeLimit() const override { return mTimeLimit; }
    float GetSuccessDistance() const override { return mSuccessDistance; }
    float GetMinTargetDistance() const override { return mMinTargetDistance; }
    float GetMaxTargetDistance() const override;
    float GetSuccessTimeout() const override { return mSuccessTimeout; }
    float GetDelayAfterDisabled() const override { return mDelayAfterDisabled; }
    const tGroups& GetAutomataGroups() const override { return mAutomataGroups; }
    const tGroups& GetTargetGroups() const override { return mTargetGroups; }
    uint32 GetSituationFlags() const override { return mSituationFlags; }
    bool CheckSituationFlag(uint32 mask) const override { return (mSituationFlags & mask) != 0; }
    const tGroups& GetTargetSequence() const override { return mTargetSequence; }
    // Goes by the flag, which is set by the key's presence, so it can be true while the list is
    // empty.
    bool HasTargetSequence() const override { return CheckSituationFlag(kSituationFlagTargetSequence); }
    const tGroups& GetEvadeList() const override { return mEvadeList; }
    // Goes by the list and not by kSituationFlagEvade, which a pursuit mission does not get from
    // its evade list.
    bool HasEvadeList() const override { return !mEvadeList.empty(); }
    float GetEvadeDistance() const override { return mEvadeDistance; }
    float GetEvadeTimeout() const override { return mEvadeTimeout; }
    const cIHBString& GetSuccessText() override;
    const cIHBString& GetFailureText() override;
    const cIHBString& GetProgressText(uint16 n) override;
    uint32 GetSituationImageId() const override;
    uint32 GetSuccessImageId() const override;
    int32 GetSuccessMood() const override;
    uint32 GetFailureImageId() const override;
    int32 GetFailureMood() const override;
    // Lends the reference: the advice releases it itself, so a caller must not.
    int32 GetScriptTableRef() const override { return mScriptTableRef; }
    uint32 GetEvilTwinGuid() const override { return mEvilTwinGuid; }
    uint32 GetRewardGuid() const override { return mRewardGuid; }
    const cIHBString& GetRewardProgressText() override;
    const cIHBString& GetRewardUnlockedText() override;
    uint32 GetRewardUnlockedImageId() const override;
    uint32 GetCoverageType() const override { return mCoverageType; }
    uint32 GetCoverageZone() const override { return mCoverageZone; }
    uint32 GetCoverageOccupantGroup() const override { return mCoverageOccupantGroup; }
    uint32 GetCoverageNetworkType() const override { return mCoverageNetworkType; }
    const tCellRect& GetCoverageRect() const override { return mCoverageRect; }
    // The reference lasts as long as the advice, but UpdateSituationFields may refill the vector,
    // so iterators into it do not survive that call.
    const tCells& GetCellCoverageList() const override { return mCoverageCells; }
    uint32 GetCoverageCellsMin() const override { return mCoverageCellsMin; }
    uint32 GetCoverageCellsMax() const override { return mCoverageCellsMax; }
    uint32 GetCoverageSuccessCount() const override { return mCoverageSuccessCount; }
    float GetCoverageSuccessPct() const override { return mCoverageSuccessFraction; }
    bool GetSuccessAura(float& radius, float& magnitude) const override;
    bool GetSuccessEffectName(cJXString& name) const override;
    bool GetSuccessMoney(int64& amount) const override;
    bool GetFailureAura(float& radius, float& magnitude) const override;
    bool GetFailureEffectName(cJXString& name) const override;
    bool GetFailureMoney(int64& amount) const override;
    float GetActiveRadius() const override { return mActiveRadius; }
    bool IsAutomatonRelevant(cIVQMAutomaton* automaton) const override;
    bool IsGroupRelevant(const tGroups& groups) const override;
    // Init calls this once the reference is taken; later calls replace values in place.
    void UpdateSituationFields() override;

private:
    // With the script table pushed at the index.
    void read_lists(int table);
    // Adds the flags that may appear after Init; the others are added in Init and read_lists.
    void read_flags(int table);
    void read_evade_list(int table);
    // Reads the type first, since it decides which of the other coverage keys are looked at.
    void read_coverage(int table);
    void read_coverage_rect(int table);
    void read_coverage_cells(int table);
    void read_rewards(int table);
    // The key's text into the shared object, through the advice texts.
    const cIHBString& read_text(const char* key, cADVString& out) const;
    // A number key of the script table; 0 when missing or without a table.
    uint32 read_number(const char* key) const;
    // The note on a rival mission, empty when its advice does not trigger.
    bool evil_twin_note(cJXString& note) const;

    // A mission is won by reaching its target unless the script names another condition.
    uint32 mCondition = kConditionReachTarget;
    float mTimeLimit = 0.0f;
    float mSuccessDistance = kDefaultSuccessDistance;
    float mMinTargetDistance = 0.0f;
    // 0 stands for no limit from the script; GetMaxTargetDistance then answers with the city's
    // width.
    float mMaxTargetDistance = 0.0f;
    float mSuccessTimeout = 0.0f;
    float mDelayAfterDisabled = 0.0f;
    // Bits are added and never removed, neither by a new read nor by Shutdown.
    uint32 mSituationFlags = 0;
    // The occupant groups whose vehicles can play the mission; while it is empty, no vehicle is
    // relevant.
    tGroups mAutomataGroups;
    tGroups mTargetGroups;
    // In the script's order and without zeros.
    tGroups mTargetSequence;
    uint32 mEvilTwinGuid = 0;
    uint32 mRewardGuid = 0;
    float mActiveRadius = 0.0f;
    tGroups mEvadeList;
    float mEvadeDistance = 0.0f;
    float mEvadeTimeout = 0.0f;
    // Decides which of the zone, group, network, rectangle and cell fields below is read. The
    // others keep what they held, so look at the type before using one.
    uint32 mCoverageType = 0;
    uint32 mCoverageZone = 0;
    uint32 mCoverageOccupantGroup = 0;
    uint32 mCoverageNetworkType = 0;
    // The bounds are inclusive, so all zeros still describe one cell, 0, 0.
    tCellRect mCoverageRect;
    // Rebuilt at each read while the type is kCoverageList, and left as it was for other types.
    tCells mCoverageCells;
    uint32 mCoverageCellsMin = 0;
    uint32 mCoverageCellsMax = 0;
    uint32 mCoverageSuccessCount = 0;
    // Between 0 and 1 for a script percentage of 0 to 100; it is not clamped.
    float mCoverageSuccessFraction = 0.0f;
    // At 0 or below GetSuccessAura answers false, whatever the magnitude.
    float mSuccessAuraRadius = 0.0f;
    float mSuccessAuraMagnitude = 0.0f;
    cJXString mSuccessEffect;
    // Kept in 32 bits as read from the script; the getter widens it to 64.
    int32 mSuccessMoney = 0;
    float mFailureAuraRadius = 0.0f;
    float mFailureAuraMagnitude = 0.0f;
    cJXString mFailureEffect;
    int32 mFailureMoney = 0;
    // Owned by this object: taken in Init, released by Shutdown or by the next Init. kNoFunction
    // marks that there is none, and it must be put back after a release, or the same reference
    // would be released twice.
    int32 mScriptTableRef = kNoFunction;
    // The texts the requests share: one for the titles and outcomes, one
    // for the message, one for the progress.
    mutable cADVString mSharedText;
    // Apart from mSharedText, so that a title fetched earlier is not overwritten when the message
    // is read.
    mutable cADVString mMessageText;
    mutable cADVString mProgressText;
};

cIHBUnknown* ZADID_CreatecVQMCitySituationAdvice();
uint32 ZADID_cVQMCitySituationAdviceCLSID();
