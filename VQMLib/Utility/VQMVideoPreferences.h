#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The video part of the preferences record. Each option carries the setting
// of one option group of the configuration rule manager (group in brackets).
struct VQMVideoPreferences
{
    // The driver field's values.
    static constexpr uint8 kSoftwareDriver = 0;
    static constexpr uint8 kHardwareDriver = 1;
    static constexpr uint8 kDriverChosenByID = 255;

    uint8 mbAutoConfigurationRequested = 1;
    uint8 mVisualEffects = 3;         // 0
    uint8 mCarsAndPedestrians = 3;    // 1
    uint8 mShadows = 3;               // 2
    uint8 mTextureQuality = 3;        // 3
    uint8 mAtmosphericEffects = 1;    // 4
    uint8 mWaterEffects = 1;          // 5
    uint8 mDriver = 1;                // 6
    uint8 mCursor = 1;                // 7
    uint8 mTranslucentUI = 1;         // 8
    uint8 mGraphicDetail = 3;         // 9
    uint8 mbFullScreen = 1;           // switches "f" and "w"
    uint8 mVariableSpeedAutomata = 1; // 10
    uint32 mWidth = 1024;
    uint32 mHeight = 768;
    // 0 takes the screen's depth.
    uint32 mDepth = 0;
    uint8 mBuildingLoadSpeed = 3; // 15
    uint8 mReserved[8] = {};
};
