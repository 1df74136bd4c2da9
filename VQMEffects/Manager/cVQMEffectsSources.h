#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBCmdLine;

// Where the effect descriptions come from: the packed effects resources and
// the plug-in folder's main file, or, with the switch "packedeffects:off",
// the data folder's text files.
class cVQMEffectsSources
{
public:
    static constexpr uint32 kResourceType = 0xEA5118B0;
    static constexpr uint32 kResourceGroup = 0xEA5118B1;
    // Read first, and only in packed mode.
    static constexpr uint32 kMainResourceInstance = 1;
    static constexpr const char* kSwitch = "packedeffects";

    // Packed unless the switch is there with the value "off", in any case.
    static bool PackedEffectsEnabled(const cIHBCmdLine* commandLine);
    // The plug-in folder's "main.fx"; empty without the application.
    static cJXString MainFile();
    // The data folder's "Effects/config.fx"; empty without the application.
    static cJXString ConfigFile();
};
