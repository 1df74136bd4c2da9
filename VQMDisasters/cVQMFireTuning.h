#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <array>

class cIKZPropertyHolder;

// How fires grow, spread and go out: the counter thresholds of the five
// stages, the spread odds and distances by stage, the wind's share in the
// spread, the camera's zoom on a fire and four curves. Every missing value
// takes its default.
class cVQMFireTuning
{
public:
    static constexpr uint32 kStageCount = 5;
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0x29B6C670, 0xC9B6B73D};
    static constexpr uint32 kPropStageWidths = 0xA9B6ECD3;
    static constexpr uint32 kPropSpreadOdds = 0xA9B6ECD4;
    static constexpr uint32 kPropSpreadDistances = 0xA9B6ECD5;
    static constexpr uint32 kPropWindFactor = 0xA9B6ECD6;
    static constexpr uint32 kPropZoom = 0xCA821B8C;
    static constexpr uint32 kPropTopFlameCurve = 0xA9B6ECD7;
    static constexpr uint32 kPropSideFlameCurve = 0xA9B6ECD8;
    static constexpr uint32 kPropProtectionCurve = 0xA9B6ECD9;
    static constexpr uint32 kPropIgnitionCurve = 0xA9B6ECDA;

    cVQMFireTuning();

    // From the tuning exemplar of the game's resources.
    void Read();
    // From the properties given; null gives the defaults.
    void Read(const cIKZPropertyHolder* tuning);

    // The first stage whose threshold lies above the counter, or
    // kStageCount once the counter passed them all.
    uint32 StageOfCounter(uint32 counter) const;
    uint32 GetThreshold(uint32 stage) const { return mThresholds[Bounded(stage)]; }
    // 0 never spreads.
    uint32 GetSpreadOdds(uint32 stage) const { return mSpreadOdds[Bounded(stage)]; }
    // Metres around the burning object.
    float GetSpreadDistance(uint32 stage) const { return float(mSpreadDistances[Bounded(stage)]); }
    float GetWindFactor() const { return mWindFactor; }
    int32 GetZoom() const { return mZoom; }

    // Flame counts from the burning object's top and side areas.
    cVQMResponseCurve mTopFlameCurve;
    cVQMResponseCurve mSideFlameCurve;
    // Fire protection coverage to extinguishing strength.
    cVQMResponseCurve mProtectionCurve;
    // Flammability to the chance of catching fire, in percent.
    cVQMResponseCurve mIgnitionCurve;

private:
    using tStageList = std::array<uint32, kStageCount>;

    // Stages past the last read the last one's values.
    static uint32 Bounded(uint32 stage) { return stage < kStageCount ? stage : kStageCount - 1; }
    static void ReadList(const cIKZPropertyHolder* tuning, uint32 id, tStageList& list);

    tStageList mThresholds;
    tStageList mSpreadOdds;
    tStageList mSpreadDistances;
    float mWindFactor = 0.0f;
    int32 mZoom = 4;
};
