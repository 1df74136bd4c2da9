#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <vector>

class cIKZPropertyHolder;

// How a riot's leaders climb: the number of levels, the points each level
// takes, the leaders a level recruits when first reached, the police curve
// that turns police power into a loss of points, and the camera's zoom on a
// leader. Every missing value takes its default.
class cVQMRiotTuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0x29B6C670, 0x4A38206D};
    static constexpr uint32 kPropMaxInstances = 0xCADB6B3E;
    static constexpr uint32 kPropMaxLeaders = 0x2ADB6B6D;
    static constexpr uint32 kPropLevelCount = 0xEA400620;
    static constexpr uint32 kPropScorePerLevel = 0xEA400621;
    static constexpr uint32 kPropRecruitsPerLevel = 0xEA400623;
    static constexpr uint32 kPropPoliceCurve = 0xEA400624;
    static constexpr uint32 kPropZoom = 0xCA821B8C;

    static constexpr uint32 kDefaultLevelCount = 6;
    static constexpr uint32 kDefaultScorePerLevel = 30;
    // Each level has its own effect, removed one by one: a tuning asking
    // for more levels gets this many.
    static constexpr uint32 kMostLevels = 100;
    static constexpr uint8 kDefaultZoom = 4;

    cVQMRiotTuning();

    // From the tuning exemplar of the game's resources.
    void Read();
    // From the properties given; null gives the defaults.
    void Read(const cIKZPropertyHolder* tuning);

    uint32 GetLevelCount() const { return mLevelCount; }
    // Never 0.
    uint32 GetScorePerLevel() const { return mScorePerLevel; }
    // 0 for a level past the list.
    uint32 GetRecruits(int32 level) const;
    // The curve's output at the police power, truncated.
    int32 PoliceResponse(uint32 policePower) const;
    uint8 GetZoom() const { return mZoom; }

private:
    uint32 mLevelCount = kDefaultLevelCount;
    uint32 mScorePerLevel = kDefaultScorePerLevel;
    std::vector<uint32> mRecruits;
    cVQMResponseCurve mPoliceCurve;
    uint8 mZoom = kDefaultZoom;
};
