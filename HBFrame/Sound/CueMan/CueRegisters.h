#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The register numbers that track code and the engine name, and their
// property IDs.
namespace nsCueReg
{
constexpr uint32 kLegacyRegisterCount = 80;
// Byte code names registers below this.
constexpr uint32 kByteCodeRegisterCount = 75;

// 0 where a number has no property ID of its own.
inline constexpr uint32 galPropertyIdFromLegacyRegisterId[kLegacyRegisterCount] = {
    0xff141c48, 0xff9250b3, 0xff9ec945, 0xff1885be, 0xff87faa9, 0xff6a6fb6, 0xff66f640, 0xffe0babb,
    0xff7fc5ac, 0xfff98957, 0xfff510a1, 0xff735c5a, 0xff4da274, 0,          0,          0,
    0xff4dcd0d, 0xff5f15e1, 0xffaec905, 0xff050a94, 0xff53dbf3, 0xff90aac8, 0xff3ec880, 0xff099db2,
    0xffb36659, 0xffa9b525, 0xfff3edf2, 0xffae9ddb, 0xffcc156f, 0xffcaa344, 0xffaab623, 0xffa6a614,
    0xffcc4d2d, 0xff4a01d6, 0xff469820, 0xffd4dfbd, 0xff63002c, 0xff706616, 0xff7e5922, 0xff2d16f2,
    0xff47f685, 0xffd1c82f, 0xff0ad592, 0,          0xff245400, 0,          0,          0xffc6e666,
    0xffb0333d, 0xff303b1b, 0,          0xfff7b8df, 0xffb4335c, 0xffd7ee4d, 0xff8dcfd8, 0xff69510b,
    0xffcc3b29, 0xff891eaa, 0xff59fdd8, 0xff2d7cd1, 0xff0246fe, 0xffff4e79, 0xff595ffd, 0xff3c2160,
    0xff444c9a, 0xffc20061, 0xffce9997, 0xffc6b36d, 0xff40ff96, 0xff4c6660, 0,          0,
    0,          0,          0xff734343, 0xffd3d39b, 0xffbdb196, 0xffa42951, 0xff86fe79, 0xff0150f2,
};

// Numbers below 80 with an entry become its property ID; every other
// identifier stands for itself.
constexpr uint32 GetPropertyIdFromLegacyRegisterId(uint32 id)
{
    if (id >= kLegacyRegisterCount)
        return id;
    const uint32 mapped = galPropertyIdFromLegacyRegisterId[id];
    return mapped != 0 ? mapped : id;
}

// The property ID of a register number, for switching on notified IDs.
constexpr uint32 Prop(int32 reg)
{
    return GetPropertyIdFromLegacyRegisterId(uint32(reg));
}

enum : int32
{
    kRegArg0 = 0,
    kRegArg1 = 1,
    kRegArg2 = 2,
    kRegArg3 = 3,
    kRegPlayArgMode = 16,
    kRegEntryPoint = 17,
    kRegPatch = 18,
    kRegPriority = 19,
    kRegFader = 20,
    kRegVolume = 21,
    kRegPan = 22,
    kRegFrequency = 23,
    kRegPause = 24,
    kRegEffectsType = 25,
    kRegEffectsLevel = 26,
    kRegDuckPriority = 27,
    kReg3D = 28,
    kRegHeadRelative = 29,
    kRegMinDistance = 30,
    kRegMaxDistance = 31,
    kRegPositionX = 32,
    kRegPositionY = 33,
    kRegPositionZ = 34,
    kRegRampTarget = 39,
    kRegRampRegister = 40,
    kRegRampRate = 41,
    kRegRampActive = 42,
    kRegPlaying = 44,
    kRegTarget = 47,
    kRegControlGroup = 48,
    kRegRestart = 49,
    kRegLoop = 51,
    kRegGameObject = 52,
    kRegPitchLow = 54,
    kRegPitchHigh = 55,
    kRegMinDistance3D = 56,
    kRegSemaphore = 57,
    kRegDependent = 58,
    kRegStartDelay = 60,
    kRegFadeIn = 61,
    kRegFadeOut = 62,
    kRegCueList = 63,
    kRegVelocityX = 64,
    kRegVelocityY = 65,
    kRegVelocityZ = 66,
    kRegOriginalFrequency = 73,
    kRegInputDryLevel = 74,
    kRegInputEffectLevel = 75,
    kRegLowPassCutoff = 76,
    kRegHighPassCutoff = 77,
    kRegTimeMultiplier = 78,
    kRegRolloffFactor = 79,
};

// Property IDs without a register number.
constexpr uint32 kPropParentDefinition = 0xFF4C97BE;
constexpr uint32 kPropOwnDefinition = 0xFF6F9546;
constexpr uint32 kPropPitchMultiplier = 0xFF3071B9;
constexpr uint32 kPropFader = 0xFF53DBF3;
} // namespace nsCueReg
