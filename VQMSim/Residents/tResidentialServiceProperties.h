#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// The building properties of one service kind, schools or hospitals: what
// the registry writes at registration and what grading reads and writes.
struct tResidentialServiceProperties
{
    uint32 capacity;          // uint32: students or patients
    uint32 radius;            // float32, metres
    uint32 served;            // uint32, written
    uint32 effectiveCapacity; // uint32, written
    uint32 boostMultiplier;   // float32, 1.0 when missing
    uint32 ageCurve;
    uint32 wealthCurve;
    uint32 distanceCurve;
    // A building of these groups is of the kind even without a staff item.
    std::array<uint32, 2> groups;
};

inline constexpr tResidentialServiceProperties kResidentialSchoolProperties = {
    0x8922041B, 0x691B42B3, 0x09220161, 0xE9244B2E,      0xA92AE446,
    0xC9299662, 0xC92D7EC0, 0xE921A936, {0x1503, 0x151B}};
inline constexpr tResidentialServiceProperties kResidentialHospitalProperties = {
    0x69220415, 0x091B42A2, 0xC922015C, 0x49244B21,      0xC9299659,
    0xA92AE3BD, 0xA92D9FCD, 0x2921A9CC, {0x1507, 0x151C}};
