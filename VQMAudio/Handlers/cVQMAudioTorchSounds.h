#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBSndSys;

// The torch tool's sounds: an idle flame while the torch is on, and while
// it flares an ignition, a burn and a roar whose volumes follow how fast the
// cursor moves.
class cVQMAudioTorchSounds
{
public:
    static constexpr uint32 kEventTorchOn = 0x2A106113;
    static constexpr uint32 kEventButtonReleased = 0x0A106122;
    static constexpr uint32 kEventCursorMoved = 0x4A106126;
    static constexpr uint32 kEventTorchOff = 0x8A10611A;
    static constexpr uint32 kEventButtonPressed = 0x8A10611D;
    static constexpr uint32 kEventFlare = 0xAA96FE8F;

    // The torch's fixed instances.
    static constexpr uint32 kIgnitionInstance = 1536;
    static constexpr uint32 kIdleInstance = 1537;
    static constexpr uint32 kBurnInstance = 1538;
    static constexpr uint32 kRoarInstance = 1539;

    static bool IsTorchEvent(uint32 eventId);

    // Data: x, y, a time in milliseconds; the flare's on/off flag is its x.
    void HandleTorchControlMessages(cIHBSndSys& sounds, uint32 eventId, int32 x, int32 y, int32 timeMs);
    int32 GetLevel() const { return mLevel; }

private:
    void UpdateLevel(int32 x, int32 y, int32 timeMs);
    void Flare(cIHBSndSys& sounds, bool on);
    static void Start(cIHBSndSys& sounds, uint32 soundID, uint32 instanceID, int32 volume);
    static void Stop(cIHBSndSys& sounds, uint32 instanceID);
    static void SetVolume(cIHBSndSys& sounds, uint32 instanceID, int32 volume);

    int32 mLastX = 0;
    int32 mLastY = 0;
    int32 mLastTimeMs = 0;
    float mLastSpeed = 0.0f;
    int32 mLevel = 0;
    bool mbPressed = false;
    bool mbFlared = false;
};
