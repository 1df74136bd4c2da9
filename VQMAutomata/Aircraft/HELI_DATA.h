#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Aircraft/HELI_TYPE_DATA.h"

// The flight state of one helicopter: a point mass under a rotor and a body
// whose attitude is kept as yaw, pitch and roll in tenths of a degree.
// Positions and speeds are in flight units of 0.3 m.
struct HELI_DATA
{
    enum : uint32
    {
        kParked = 0,
        kAirborne = 1,
        kEngineStarted = 4,
    };

    struct tBody
    {
        cQ3DVector3 position;
        // The true attitude.
        cQ3DTransform physics;
        // The attitude drawn, with pitch and bank exaggerated.
        cQ3DTransform display;
    };

    struct mv
    {
        float mass = 0.0f;
        // Along the facing.
        float forwardSpeed = 0.0f;
        cQ3DVector3 velocity;
    };

    HELI_TYPE_DATA type;
    uint32 flightState = kParked;
    tBody body;
    mv motion;
    float rotationalInertia = 0.0f;
    float speed = 0.0f;
    float pitchRate = 0.0f;
    float yawRate = 0.0f;
    float rollRate = 0.0f;
    cQ3DVector3 facing{0.0f, 0.0f, 1.0f};
    float yaw = 0.0f;
    float roll = 0.0f;
    float pitch = 0.0f;
    float horizontalSpeed = 0.0f;
    float rotorSpeed = 0.0f;
    float groundAltitude = 0.0f;
    float groundOrRoofAltitude = 0.0f;
    float loadFactor = 0.0f;
    int32 extraLoad = 0;
    int32 engineRunning = 0;
};
