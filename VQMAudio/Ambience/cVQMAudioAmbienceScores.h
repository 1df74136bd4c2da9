#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIVQMAudioAmbienceContext;

// An ambience layer's generative scores. Each is loaded, started, levelled,
// faded and removed by events that the sound thread carries out; only the
// positions of a score's divisions are set here directly.
class cVQMAudioAmbienceScores
{
public:
    // What the scores should do now.
    struct tLevels
    {
        int32 volume = 0;
        int32 playPercent = 0;
        bool paused = false;
        bool headRelative = false;
        // Metres; the farthest distance is 16 times it.
        uint32 minDistance = 0;
        const cQ3DVector3* positions = nullptr;
        int32 positionCount = 0;
    };

    explicit cVQMAudioAmbienceScores(cIVQMAudioAmbienceContext& context) : mContext(context) {}
    ~cVQMAudioAmbienceScores() { RemoveAll(); }

    // False for a key already held, or when the player or its load cannot
    // be made.
    bool Add(const cHBPersistResourceKey& key);
    bool Remove(uint32 instance);
    void RemoveAll();
    void Update(const tLevels& levels);
    size_t Count() const { return mScores.size(); }

private:
    struct tTarnwellScore
    {
        bool playing = false;
        bool loaded = true;
        int32 lastPlayPercent = 0;
        int32 lastVolume = 0;
        cHBPersistResourceKey key;
        cJXAutoRefCount<cITarnPlayer> player;
    };

    void Start(tTarnwellScore& score, const tLevels& levels);
    void Level(tTarnwellScore& score, const tLevels& levels);
    void PlaceDivisions(cITarnPlayer& player, const tLevels& levels);
    bool Post(uint32 eventId, cITarnPlayer* player, uint32 data1 = 0, uint32 data2 = 0, uint32 data3 = 0);
    void Unload(tTarnwellScore& score);

    cIVQMAudioAmbienceContext& mContext;
    std::vector<tTarnwellScore> mScores;
};
