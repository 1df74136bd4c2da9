/*
 * Reads a command-line switch to choose the kind of effect source, and builds the file paths.
 */
#include "VQMEffects/Manager/cVQMEffectsSources.h"

#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "VQMEffects/Records/VQMEffectNames.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMEffectsSources::PackedEffectsEnabled(const cIHBCmdLine* commandLine)
{
    cJXString value;
    if (!commandLine || !commandLine->IsSwitchPresent(cJXString(kSwitch), value, true))
        return true;
    // Only "off" selects the text files; the switch with any other value keeps packed mode.
    return VQMLowerEffectName(value.ToChar()) != "off";
}

cJXString cVQMEffectsSources::MainFile()
{
    cJXString path;
    WL::PluginDirectory(path);
    // Without the application's folders there is nowhere to look.
    if (path.Strlen() != 0)
        path.Strcat("main.fx");
    return path;
}

cJXString cVQMEffectsSources::ConfigFile()
{
    cJXString path;
    WL::DataDirectory(path);
    // An empty folder must not become the relative path "Effects/config.fx".
    if (path.Strlen() != 0)
        path.Strcat("Effects/config.fx");
    return path;
}
