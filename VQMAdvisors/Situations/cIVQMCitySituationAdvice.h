#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIHBString;
class cIVQMAdvice;
class cIVQMAutomaton;
class cJXString;

// A driving mission as its advice's script table defines it: how it is won,
// which vehicles can play it, its targets, evade list and coverage area, its
// texts and pictures, and what winning or losing it pays.
class cIVQMCitySituationAdvice : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6BEB1E8A;

    enum eSuccessCondition : uint32
    {
        kConditionNone = 0,
        kConditionReachTarget = 1,
        kConditionEscapeCity = 2,
        kConditionDisableTarget = 3,
        kConditionScriptedTarget = 4,
        kConditionCellCoverage = 5,
    };

    // What the cells to cover are.
    enum eCoverageType : uint32
    {
        kCoverageZone = 1,
        kCoverageLot = 2,
        kCoverageNetwork = 3,
        kCoverageRect = 4,
        kCoverageOpenLand = 5,
        kCoverageWater = 6,
        kCoverageList = 7,
    };

    static constexpr uint32 kSituationFlagCreateTarget = 0x001;
    static constexpr uint32 kSituationFlagEvade = 0x002;
    static constexpr uint32 kSituationFlagTargetSequence = 0x004;
    static constexpr uint32 kSituationFlagServiceMission = 0x008;
    static constexpr uint32 kSituationFlagUseLotBoundary = 0x010;
    static constexpr uint32 kSituationFlagMyZellMission = 0x020;
    static constexpr uint32 kSituationFlagTrainingMission = 0x040;
    static constexpr uint32 kSituationFlagPursuitMission = 0x080;
    static constexpr uint32 kSituationFlagAlwaysCreateTarget = 0x100;

    // A city cell.
    struct tCell
    {
        uint16 x = 0;
        uint16 z = 0;
        bool operator==(const tCell&) const = default;
    };
    // Inclusive city cells.
    struct tCellRect
    {
        uint16 minX = 0;
        uint16 minZ = 0;
        uint16 maxX = 0;
        uint16 maxZ = 0;
        bool operator==(const tCellRect&) const = default;
    };
    using tGroups = std::vector<uint32>;
    using tCells = std::vector<tCell>;

    // Not counted.
    virtual cIVQMAdvice* AsAdvice() = 0;
    virtual uint32 GetSuccessCondition() const = 0;
    // False, and the text as it was, for a condition without a text.
    virtual bool GetSuccessConditionText(cIHBString& text) const = 0;
    // Seconds; 0 for none.
    virtual float GetTimeLimit() const = 0;
    // Metres.
    virtual float GetSuccessDistance() const = 0;
    virtual float GetMinTargetDistance() const = 0;
    // The city's width when the script gives none.
    virtual float GetMaxTargetDistance() const = 0;
    virtual float GetSuccessTimeout() const = 0;
    virtual float GetDelayAfterDisabled() const = 0;
    virtual const tGroups& GetAutomataGroups() const = 0;
    virtual const tGroups& GetTargetGroups() const = 0;
    virtual uint32 GetSituationFlags() const = 0;
    // True when any bit of the mask is set.
    virtual bool CheckSituationFlag(uint32 mask) const = 0;
    virtual const tGroups& GetTargetSequence() const = 0;
    virtual bool HasTargetSequence() const = 0;
    virtual const tGroups& GetEvadeList() const = 0;
    virtual bool HasEvadeList() const = 0;
    virtual float GetEvadeDistance() const = 0;
    virtual float GetEvadeTimeout() const = 0;
    // The texts are read from the script table at each call into objects
    // the advice shares between calls: copy one before the next call.
    virtual const cIHBString& GetSuccessText() = 0;
    virtual const cIHBString& GetFailureText() = 0;
    // Entry n (from 1) of the progress texts, the first when there are
    // fewer; empty for 0.
    virtual const cIHBString& GetProgressText(uint16 n) = 0;
    virtual uint32 GetSituationImageId() const = 0;
    virtual uint32 GetSuccessImageId() const = 0;
    virtual int32 GetSuccessMood() const = 0;
    virtual uint32 GetFailureImageId() const = 0;
    virtual int32 GetFailureMood() const = 0;
    // The locked reference of the script table; -2 for none.
    virtual int32 GetScriptTableRef() const = 0;
    virtual uint32 GetEvilTwinGuid() const = 0;
    virtual uint32 GetRewardGuid() const = 0;
    virtual const cIHBString& GetRewardProgressText() = 0;
    virtual const cIHBString& GetRewardUnlockedText() = 0;
    virtual uint32 GetRewardUnlockedImageId() const = 0;
    virtual uint32 GetCoverageType() const = 0;
    virtual uint32 GetCoverageZone() const = 0;
    virtual uint32 GetCoverageOccupantGroup() const = 0;
    virtual uint32 GetCoverageNetworkType() const = 0;
    virtual const tCellRect& GetCoverageRect() const = 0;
    virtual const tCells& GetCellCoverageList() const = 0;
    virtual uint32 GetCoverageCellsMin() const = 0;
    virtual uint32 GetCoverageCellsMax() const = 0;
    virtual uint32 GetCoverageSuccessCount() const = 0;
    // A fraction: the script's percentage times 0.01.
    virtual float GetCoverageSuccessPct() const = 0;
    // True for a radius above 0.
    virtual bool GetSuccessAura(float& radius, float& magnitude) const = 0;
    // True for a name that is not empty.
    virtual bool GetSuccessEffectName(cJXString& name) const = 0;
    // True for an amount other than 0.
    virtual bool GetSuccessMoney(int64& amount) const = 0;
    virtual bool GetFailureAura(float& radius, float& magnitude) const = 0;
    virtual bool GetFailureEffectName(cJXString& name) const = 0;
    virtual bool GetFailureMoney(int64& amount) const = 0;
    virtual float GetActiveRadius() const = 0;
    // Whether the automaton belongs to one of the mission's automata groups.
    virtual bool IsAutomatonRelevant(cIVQMAutomaton* automaton) const = 0;
    virtual bool IsGroupRelevant(const tGroups& groups) const = 0;
    // Reads again what the script's "init" may change.
    virtual void UpdateSituationFields() = 0;
};
