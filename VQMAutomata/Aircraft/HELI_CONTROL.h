#pragma once
#include "Q3DLib/cQ3DVector3.h"

// What a pilot, the autopilot or the player, asks of the rotor, and what the
// last step made of it.
struct HELI_CONTROL
{
    // -100 to 100.
    float rollCommand = 0.0f;
    // -100 to 100, negative for forward flight.
    float pitchCommand = 0.0f;
    // -150 to 100.
    float collective = 0.0f;
    // -100 to 100.
    float pedal = 0.0f;
    // Body space.
    cQ3DVector3 rotorTilt;
    // World space.
    cQ3DVector3 bodyUp;
    float thrust = 0.0f;
    float collectiveFraction = 0.0f;
    float turnCoupling = 0.0f;
    // World space.
    cQ3DVector3 force;
};
