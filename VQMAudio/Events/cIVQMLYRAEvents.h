#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIKZPropertyHolder;

// The audio-event service.
class cIVQMLYRAEvents : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8C1FAEB7;
    static constexpr uint32 kServiceID = 0xAC1FAE31;

    // Loads and unloads the sound bank the holder (a driven vehicle's
    // properties) names under the property ID.
    virtual bool LoadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty) = 0;
    virtual bool UnloadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty) = 0;
    // Starts and ends the audio event of the type, e.g. a driven vehicle's
    // engine or a key's sound.
    virtual bool StartSound(uint32 type) = 0;
    virtual bool EndSound(uint32 type) = 0;
    // The driven engine's speed and throttle, each a share of its range
    // from 0 to 1.
    virtual bool SetParamVelocity(float velocity) = 0;
    virtual bool SetParamThrottle(float throttle) = 0;
    // The driven engine's sound wobbles by this much (0 for none); a train
    // held at full throttle wobbles more and more.
    virtual bool SetParamWobble(float wobble) = 0;

protected:
    ~cIVQMLYRAEvents() override = default;
};
