#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <string>
#include <utility>
#include <vector>

class cIKZPropertyHolder;

// What an ambience layer's exemplar says: its filters, scores, loop, how it
// groups what it hears and which input drives its curves.
class cVQMAudioAmbienceLayerTuning
{
public:
    enum eFilterList : uint32
    {
        kListAllOf = 0,  // all must hold
        kListNoneOf = 1, // none may hold
        kListAnyOf = 2,  // at least one must hold
        kFilterLists = 3,
    };
    enum eGroupMode : uint32
    {
        kGroupShared = 1,
        kGroupCellsNearOccupants = 2,
        kGroupOccupantsNearCells = 3,
        kGroupHeadRelative = 4,
    };
    static constexpr uint32 kScoreKeyType = 0x2026960B;

    // The defaults, named after the exemplar ID.
    explicit cVQMAudioAmbienceLayerTuning(uint32 exemplarID = 0);
    // The defaults, then what the exemplar holds; none keeps the defaults.
    void Read(const cIKZPropertyHolder* exemplar);

    uint32 mExemplarID;
    std::string mName;
    // (group, instance) of each score.
    std::vector<std::pair<uint32, uint32>> mScoreKeys;
    std::vector<uint32> mFilterIDs[kFilterLists];
    uint32 mLoopSoundID = 0;
    uint32 mScoreMasterVolume = 1024;
    uint32 mMinDistancePercent = 100;
    uint32 mGroupMode = kGroupShared;
    uint32 mInputSource = 5;
    float mDistanceWeighting = 1.0f;
    cVQMResponseCurve mPlayPercentCurve;
    cVQMResponseCurve mScoreVolumeCurve;
    cVQMResponseCurve mLoopVolumeCurve;
    float mOccupantRadius = 50.0f;
    float mCellRadius = 50.0f;
    uint32 mEasePositionSpeed = 100;
    uint32 mEaseVolumeSpeed = 4000;

private:
    void SetDefaults();
    void ReadLists(const cIKZPropertyHolder& exemplar);
    void ReadCurves(const cIKZPropertyHolder& exemplar);
};
