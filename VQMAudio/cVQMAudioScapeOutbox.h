#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBSndSys;
struct cQ3DVector3;

// The sound events of the audio-scape groups, gathered while the manager
// holds its lock and posted on the sound system once it has let go. While
// disconnected (no sound system) nothing is gathered.
class cVQMAudioScapeOutbox
{
public:
    struct tEvent
    {
        uint32 type;
        uint32 data[4];
    };

    void SetConnected(bool connected) { mbConnected = connected; }
    bool IsConnected() const { return mbConnected; }

    void Start(uint32 soundID, uint32 instanceID);
    void SetVolume(uint32 instanceID, int32 volume);
    void Stop(uint32 instanceID);
    void SetPosition(uint32 instanceID, const cQ3DVector3& position);

    // Everything gathered so far, in order; the outbox is empty afterwards.
    std::vector<tEvent> Take();
    static void Post(cIHBSndSys& sounds, const std::vector<tEvent>& events);

    // A coordinate in whole metres, truncated toward zero and kept within
    // int32; not a number is 0.
    static int32 WholeMetres(float coordinate);

private:
    void Add(uint32 type, uint32 data1, uint32 data2 = 0, uint32 data3 = 0, uint32 data4 = 0);

    std::vector<tEvent> mEvents;
    bool mbConnected = false;
};
