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
    static constexpr uint32 kPropName = 0x20;
    static constexpr uint32 kPropScoreKeys = 0xEA3FBDD7;
    static constexpr uint32 kPropFilterLists[kFilterLists] = {0x2A3FBDE1, 0x2A3FBDE5, 0x0A410BA0};
    static constexpr uint32 kPropLoopSound = 0x6A3FBDDA;
    static constexpr uint32 kPropScoreMasterVolume = 0xAA3FC48E;
    static constexpr uint32 kPropMinDistancePercent = 0x6A3FC4C7;
    static constexpr uint32 kPropGroupMode = 0x8A552758;
    static constexpr uint32 kPropInputSource = 0x8A70B1A2;
    static constexpr uint32 kPropDistanceWeighting = 0x8A3FC5DD;
    static constexpr uint32 kPropPlayPercentCurve = 0xCA4132E9;
    static constexpr uint32 kPropScoreVolumeCurve = 0x6A4132F3;
    static constexpr uint32 kPropLoopVolumeCurve = 0x6A4132F6;
    static constexpr uint32 kPropOccupantRadius = 0x0A4168E1;
    static constexpr uint32 kPropCellRadius = 0x0A56212A;
    static constexpr uint32 kPropEasePositionSpeed = 0x8AA039B7;
    static constexpr uint32 kPropEaseVolumeSpeed = 0x4AA03DB1;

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
