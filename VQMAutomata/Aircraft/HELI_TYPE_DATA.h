#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The tuning of one helicopter. Angles are in tenths of a degree, speeds in
// flight units (0.3 m) per second. Every helicopter owns a copy, made from
// the defaults below and overwritten from its group's drive tables.
struct HELI_TYPE_DATA
{
    int32 crewCount = 4;
    int32 baseWeight = 1000;
    float bankMax = 300.0f;
    float pitchMax = 300.0f;
    float pitchChangeRate = 400.0f;
    float yawRateMax = 400.0f;
    float bankChangeRate = 400.0f;
    float mass = 1.5f;
    float power = 240.0f;
    float speedMultiplier = 0.7f;
    float maxSpeed = 227.0f;
    float dragFactor = 4.0f;
    float rotationalDragFactor = 1.0f;
    float bankMultiplier = 1.0f;
    float pitchMultiplier = 1.0f;
};
