#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The score operations that ambience layers post to the sound system, each
// with the score player as the event's object; the ambience manager carries
// them out on the sound thread.
namespace nVQMAmbienceScoreEvent
{
// Data: key type, group, instance.
constexpr uint32 kLoad = 0x2A2C0384;
// Data: minimum and maximum distance in metres.
constexpr uint32 kSetDistances = 0xEA2D827C;
// Data: non-zero to play relative to the listener.
constexpr uint32 kPlay = 0xEA2C0390;
// Data: volume (1024 is full).
constexpr uint32 kSetVolume = 0x4A3DA208;
// Data: play percent.
constexpr uint32 kSetPlayPercent = 0x0A414C5C;
// Fades to silence over three seconds, then stops.
constexpr uint32 kFadeOut = 0x2A2C0393;
constexpr uint32 kRemove = 0x4A2C0389;

constexpr int32 kFadeOutMs = 3000;
} // namespace nVQMAmbienceScoreEvent
