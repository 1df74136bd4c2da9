#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIHBMessageServer2;
class cIHBSndSys;
class cIKZPropertyHolder;
class cITarnPlayer;
class cIVQMAmbienceFilter;
struct cQ3DVector3;

// What an ambience layer asks of the game around it: the sound system, its
// tuning, the objects it makes and the few values its curves and positions
// read. The game's answers come from the open city and the view; a test
// hands in its own.
class cIVQMAudioAmbienceContext
{
public:
    using tTuningReader = std::function<void(const cIKZPropertyHolder* exemplar)>;

    virtual ~cIVQMAudioAmbienceContext() = default;

    virtual cIHBSndSys* SoundSystem() = 0;
    // Where the layer hears of changed exemplars; none in a test.
    virtual cIHBMessageServer2* MessageServer() = 0;
    // Calls read with the layer's tuning exemplar, or with none.
    virtual void ReadTuning(uint32 exemplarID, const tTuningReader& read) = 0;
    virtual cJXAutoRefCount<cIVQMAmbienceFilter> CreateFilter(uint32 classID) = 0;
    virtual cJXAutoRefCount<cITarnPlayer> CreateScorePlayer() = 0;
    virtual uint32 NewSoundInstanceID() = 0;

    virtual bool IsSoundEnabled() = 0;
    // 0 low, 1 medium, other values high.
    virtual int32 SoundDetail() = 0;
    // 0 (farthest) to 4.
    virtual int32 ZoomLevel() = 0;
    virtual uint32 ResidentialPopulation() = 0;
    virtual uint32 IndustrialPopulation() = 0;
    // The listener's height above what it looks at, nearest zoom level.
    virtual float NearestListenerDistance() = 0;
    // The centre of the cell on the ground; false without a city.
    virtual bool CellCentre(int32 x, int32 z, cQ3DVector3& centre) = 0;
};
