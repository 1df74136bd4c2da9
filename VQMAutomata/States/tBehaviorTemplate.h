#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// A scripted behaviour: the state an automaton takes and how it moves in
// it. Copied by value into controller templates.
struct tBehaviorTemplate
{
    template <class T> struct tRange
    {
        T min;
        T max;
    };

    // Milliseconds, or -1 for no time limit.
    float GetTimeoutMilliseconds() const;

    uint32 state = 0;
    float radius = 0.0f;
    // Chance that the behaviour is taken.
    float percentage = 1.0f;
    int32 priority = 1;
    std::vector<cJXString> anims;
    std::vector<uint32> sfx;
    // Seconds.
    float timeout = 0.0f;
    bool final = false;
    tRange<float> kphMultiply{1.0f, 1.0f};
    tRange<int32> kph{-1, -1};
    // Seconds to reach the new speed.
    float acceleration = 0.5f;
    bool ignorePaths = false;
    bool ignoreRoads = false;
    bool ignoreTerrain = false;
    bool ignoreAttractors = false;
    bool avoidLots = false;
    bool avoidRoads = false;
    float pathOffset = 0.0f;
    // Random walk: seconds between turns.
    tRange<float> walkDelay{10.0f, 15.0f};
    // Random walk: turns, a spread around a base.
    struct
    {
        float spread;
        float base;
    } turn{0.1f, 0.2f};
    tRange<float> strength{1.0f, 1.0f};
    // Random walk: seconds of walking before a pause; (0, 0) never pauses.
    tRange<float> idleDelay{0.0f, 0.0f};
    // Random walk: seconds a pause lasts.
    tRange<float> idleTime{5.0f, 10.0f};
    // Random walk: seconds to stop for a pause.
    float deceleration = 0.5f;
};
