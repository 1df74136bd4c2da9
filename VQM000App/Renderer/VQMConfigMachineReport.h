#pragma once
#include "HBFrame/Graphic/cHBDisplayMetrics.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The machine as the graphics rules' fact source reads it, before the rule
// manager turns it into the flags, strings and numbers that rules test.
struct VQMConfigMachineReport
{
    cJXString userName;
    cJXString appName;
    cJXString version;
    cJXString osVersion;
    cJXString cpuName;
    cJXString hostName;
    uint32 cpuFlags = 0;
    uint32 cpuSpeedMHz = 0;
    uint32 memoryMiB = 0;
    uint32 freeMemoryMiB = 0;
    cHBDisplayMetrics screen;
    uint32 videoMemory = 0;
    uint32 textureMemory = 0;
    // The current 3D driver's mode; all false or 0 without a driver.
    bool hardwareDriver = false;
    bool dxt = false;
    bool fullScreen = false;
    int32 textureStages = 0;
    bool antialiasing = false;
    bool backingStore = false;
    // The driver's information lines, separated by "\n".
    cJXString driverInfo;
};
