/*
 * Ties the words that graphics rules files use for facts about the machine to the numbers the
 * program knows them by, in separate tables for flags, strings and numbers. Each row names its
 * enum constant, so the order of the rows does not matter.
 */
#include "VQM000App/Renderer/VQMConfigFacts.h"

// The values are positions from 0 to 6, not bit masks. "hardwareDriver" has the value 0, just like
// the closing row, so a search must stop at the null name and not at a zero value.
const nKZRes::cEnumParseInfo kParseConfigFlags[] = {
    {"hardwareDriver", kVQMConfigFlag_hardwareDriver},
    {"DXT", kVQMConfigFlag_DXT},
    {"fullscreen", kVQMConfigFlag_fullscreen},
    {"MMX", kVQMConfigFlag_MMX},
    {"FPU", kVQMConfigFlag_FPU},
    {"backingStore", kVQMConfigFlag_backingStore},
    {"forcedFSAA", kVQMConfigFlag_forcedFSAA},
    {nullptr, 0},
};

// Numbering starts at 0 again in each table: 0 is "userName" here but "cpuSpeed" among the
// numbers. A value therefore means something only together with its table.
const nKZRes::cEnumParseInfo kParseConfigStrings[] = {
    {"userName", kVQMConfigString_userName},
    {"appName", kVQMConfigString_appName},
    {"version", kVQMConfigString_version},
    {"osVersion", kVQMConfigString_osVersion},
    {"computerName", kVQMConfigString_computerName},
    {"CPU", kVQMConfigString_CPU},
    {"kglDriverName", kVQMConfigString_kglDriverName},
    {"kglDriverVersion", kVQMConfigString_kglDriverVersion},
    {"driverName", kVQMConfigString_driverName},
    {"driverVersion", kVQMConfigString_driverVersion},
    {"cardName", kVQMConfigString_cardName},
    {"cardVersion", kVQMConfigString_cardVersion},
    {"cardIdentity", kVQMConfigString_cardIdentity},
    {"soundDriverName", kVQMConfigString_soundDriverName},
    {"soundCardName", kVQMConfigString_soundCardName},
    {"buildType", kVQMConfigString_buildType},
    {nullptr, 0},
};

// Eleven names with values 0 to 10, then the closing row. A new fact needs both an enum constant
// ahead of the count and a row here; nothing in the table checks that the two agree.
const nKZRes::cEnumParseInfo kParseConfigNumbers[] = {
    {"cpuSpeed", kVQMConfigNumber_cpuSpeed},           {"memory", kVQMConfigNumber_memory},
    {"freeMemory", kVQMConfigNumber_freeMemory},       {"screenWidth", kVQMConfigNumber_screenWidth},
    {"screenHeight", kVQMConfigNumber_screenHeight},   {"screenBPP", kVQMConfigNumber_screenBPP},
    {"videoMemory", kVQMConfigNumber_videoMemory},     {"textureMemory", kVQMConfigNumber_textureMemory},
    {"textureStages", kVQMConfigNumber_textureStages}, {"bogoFPS", kVQMConfigNumber_bogoFPS},
    {"bogoMPPS", kVQMConfigNumber_bogoMPPS},           {nullptr, 0},
};
