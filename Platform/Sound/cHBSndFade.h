#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The arithmetic of a volume fade: a fixed step every tick until the volume
// reaches or passes the target.
class cHBSndFade
{
public:
    static constexpr uint32 kTickMs = 20;

    struct tStep
    {
        int32 volume;
        // The fade is over; volume is the target.
        bool landed;
        // It landed on silence: the sound stops.
        bool silenced;
    };

    // False when there is nothing to step: a fade shorter than a tick, or
    // one whose step rounds to 0, goes to the target at once.
    bool Start(int32 from, int32 to, uint32 durationMs);
    tStep Next(int32 volume) const;
    int32 Target() const { return mTarget; }
    int32 Step() const { return mStep; }

private:
    int32 mStep = 0;
    int32 mTarget = 0;
};
