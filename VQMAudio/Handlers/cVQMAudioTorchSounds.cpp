/*
 * Turns torch events into start, stop and volume events for four fixed sound instances. Events
 * other than the flare first update a smoothed cursor speed and the level drawn from it, then act,
 * and last store the cursor and time for the next event's speed. A flare replaces the idle flame
 * with ignition, burn and roar at the current level; its end stops burn and roar and restarts the
 * idle flame.
 */
#include "VQMAudio/Handlers/cVQMAudioTorchSounds.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kSoundIdle = 0x6A10AC51;
constexpr uint32 kSoundIgnition = 0x6A10ABCF;
constexpr uint32 kSoundBurn = 0x0A10AD41;
constexpr uint32 kSoundRoar = 0x2AA73C50;
constexpr int32 kTorchFullVolume = 1024;
// With kTopLevel on top this reaches exactly kTorchFullVolume: 600 + 424 = 1024.
constexpr int32 kBurnVolume = 600;
constexpr float kTopSpeed = 60.0f;
constexpr float kTopLevel = 424.0f;
} // namespace

bool cVQMAudioTorchSounds::IsTorchEvent(uint32 eventId)
{
    return eventId == kEventTorchOn || eventId == kEventButtonReleased || eventId == kEventCursorMoved ||
           eventId == kEventTorchOff || eventId == kEventButtonPressed || eventId == kEventFlare;
}

void cVQMAudioTorchSounds::HandleTorchControlMessages(cIHBSndSys& sounds, uint32 eventId, int32 x, int32 y,
                                                      int32 timeMs)
{
    // The flare carries its on/off flag where the others carry the cursor,
    // and no time: it leaves the cursor's speed as it was.
    if (eventId == kEventFlare)
    {
        Flare(sounds, x != 0);
        return;
    }
    UpdateLevel(x, y, timeMs);
    switch (eventId)
    {
    case kEventTorchOn:
        Start(sounds, kSoundIdle, kIdleInstance, kTorchFullVolume);
        break;
    case kEventCursorMoved:
        if (mbPressed)
        {
            SetVolume(sounds, kBurnInstance, kBurnVolume + mLevel);
            SetVolume(sounds, kRoarInstance, kBurnVolume + mLevel);
        }
        break;
    case kEventTorchOff:
        Stop(sounds, kIdleInstance);
        Stop(sounds, kBurnInstance);
        Stop(sounds, kRoarInstance);
        break;
    case kEventButtonPressed:
    case kEventButtonReleased:
        mbPressed = eventId == kEventButtonPressed;
        break;
    default:
        break;
    }
    mLastX = x;
    mLastY = y;
    mLastTimeMs = timeMs;
}

void cVQMAudioTorchSounds::UpdateLevel(int32 x, int32 y, int32 timeMs)
{
    float speed = 0.0f;
    // Two events at the same time would divide by zero; they count as speed 0 instead, which
    // halves the kept speed.
    if (timeMs != mLastTimeMs)
    {
        const double dx = double(x) - mLastX;
        const double dy = double(y) - mLastY;
        // Distance per 100 ms: 30 units in 50 ms is 60, the top speed.
        speed = float(std::sqrt(dx * dx + dy * dy) / ((double(timeMs) - mLastTimeMs) / 100.0));
    }
    // Averaged with the last value so that the volume does not jump: from rest, a move at 60 or
    // more gives 30, a level of 212, and the next one 45, a level of 318.
    mLastSpeed = (std::min(speed, kTopSpeed) + mLastSpeed) * 0.5f;
    mLevel = int32(kTopLevel * mLastSpeed / kTopSpeed);
}

void cVQMAudioTorchSounds::Flare(cIHBSndSys& sounds, bool on)
{
    // A repeated flag would start the same instances again, so only a change of state acts.
    if (on == mbFlared)
        return;
    mbFlared = on;
    if (on)
    {
        Start(sounds, kSoundIgnition, kIgnitionInstance, kTorchFullVolume);
        Start(sounds, kSoundBurn, kBurnInstance, kBurnVolume + mLevel);
        Start(sounds, kSoundRoar, kRoarInstance, kTorchFullVolume - mLevel);
        Stop(sounds, kIdleInstance);
        return;
    }
    Stop(sounds, kBurnInstance);
    Stop(sounds, kRoarInstance);
    Start(sounds, kSoundIdle, kIdleInstance, kTorchFullVolume);
}

void cVQMAudioTorchSounds::Start(cIHBSndSys& sounds, uint32 soundID, uint32 instanceID, int32 volume)
{
    sounds.PostEvent(nVQMSoundEvent::kStartSound, soundID, instanceID, 0, 0);
    SetVolume(sounds, instanceID, volume);
}

void cVQMAudioTorchSounds::Stop(cIHBSndSys& sounds, uint32 instanceID)
{
    sounds.PostEvent(nVQMSoundEvent::kStopSound, instanceID, 0, 0, 0);
}

void cVQMAudioTorchSounds::SetVolume(cIHBSndSys& sounds, uint32 instanceID, int32 volume)
{
    sounds.PostEvent(nVQMSoundEvent::kSetSoundVolume, instanceID, uint32(volume), 0, 0);
}
