#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Manager/cEaseSound.h"

#include <vector>

class cIVQMAudioAmbienceContext;

// An ambience layer's looping sounds, played at the layer's average
// position. One ease glides their position and volume; a loop that fell
// silent starts again as a new instance where the layer is now.
class cVQMAudioAmbienceLoops
{
public:
    explicit cVQMAudioAmbienceLoops(cIVQMAudioAmbienceContext& context) : mContext(context) {}
    ~cVQMAudioAmbienceLoops() { RemoveAll(); }

    // Units per second.
    void SetSpeeds(float positionSpeed, float volumeSpeed) { mEase.SetDelta(positionSpeed, volumeSpeed); }
    // False for 0 and for a sound already held.
    bool Add(uint32 soundID);
    // Drops the entry without a sound event.
    bool Remove(uint32 soundID);
    // Stops the started ones and drops every entry.
    void RemoveAll();
    // Levels every loop; the eased position is written back into average.
    void Update(uint32 volume, cQ3DVector3& average, uint32 elapsedMs);
    size_t Count() const { return mLoops.size(); }

private:
    struct tAmbienceLoop
    {
        uint32 soundID = 0;
        uint32 instanceID = 0; // 0 while not started
        cQ3DVector3 lastPosition;
        uint32 lastVolume = 0;
    };

    void UpdateLoop(tAmbienceLoop& loop, uint32& volume, cQ3DVector3& average);
    void Post(uint32 eventId, uint32 data1, uint32 data2 = 0, uint32 data3 = 0, uint32 data4 = 0);

    cIVQMAudioAmbienceContext& mContext;
    std::vector<tAmbienceLoop> mLoops;
    cEaseSound mEase;
};
