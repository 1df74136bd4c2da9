#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Parser/cEnumParseInfo.h"

// The facts about the machine that graphics rules test, numbered as the rules
// files name them.
enum tVQMConfigFlags : uint32
{
    kVQMConfigFlag_hardwareDriver = 0,
    kVQMConfigFlag_DXT,
    kVQMConfigFlag_fullscreen,
    kVQMConfigFlag_MMX,
    kVQMConfigFlag_FPU,
    kVQMConfigFlag_backingStore,
    kVQMConfigFlag_forcedFSAA,
    kVQMConfigFlagCount
};

enum tVQMConfigStrings : uint32
{
    kVQMConfigString_userName = 0,
    kVQMConfigString_appName,
    kVQMConfigString_version,
    kVQMConfigString_osVersion,
    kVQMConfigString_computerName,
    kVQMConfigString_CPU,
    kVQMConfigString_kglDriverName,
    kVQMConfigString_kglDriverVersion,
    kVQMConfigString_driverName,
    kVQMConfigString_driverVersion,
    kVQMConfigString_cardName,
    kVQMConfigString_cardVersion,
    kVQMConfigString_cardIdentity,
    kVQMConfigString_soundDriverName,
    kVQMConfigString_soundCardName,
    kVQMConfigString_buildType,
    kVQMConfigStringCount
};

enum tVQMConfigNumbers : uint32
{
    kVQMConfigNumber_cpuSpeed = 0,
    kVQMConfigNumber_memory,
    kVQMConfigNumber_freeMemory,
    kVQMConfigNumber_screenWidth,
    kVQMConfigNumber_screenHeight,
    kVQMConfigNumber_screenBPP,
    kVQMConfigNumber_videoMemory,
    kVQMConfigNumber_textureMemory,
    kVQMConfigNumber_textureStages,
    kVQMConfigNumber_bogoFPS,
    kVQMConfigNumber_bogoMPPS,
    kVQMConfigNumberCount
};

// The names of the facts in rules files, matched with case; each table ends
// with a null name.
extern const nKZRes::cEnumParseInfo kParseConfigFlags[];
extern const nKZRes::cEnumParseInfo kParseConfigStrings[];
extern const nKZRes::cEnumParseInfo kParseConfigNumbers[];
