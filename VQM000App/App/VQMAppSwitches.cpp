/*
 * Answers questions about the command line, fetching it from the framework on each call. The value
 * lookups build on each other: VQMIsSwitchOn asks VQMLoweredSwitchValue, which asks
 * VQMSwitchValue, and then hands the text to VQMReadOnOff.
 */
#include "VQM000App/App/VQMAppSwitches.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

cIHBCmdLine* VQMAppCommandLine()
{
    cIHBFrameWork* framework = JXGetFramework();
    return framework ? framework->CommandLine() : nullptr;
}

bool VQMSwitchValue(std::initializer_list<const char*> names, cJXString& value)
{
    const cIHBCmdLine* line = VQMAppCommandLine();
    if (!line)
        return false;
    for (const char* name : names)
    {
        // A name that is present with an empty value does not end the search; the next name is
        // tried.
        if (line->IsSwitchPresent(cJXString(name), value, true) && value.Strlen() != 0)
            return true;
    }
    return false;
}

bool VQMLoweredSwitchValue(std::initializer_list<const char*> names, cJXString& value)
{
    if (!VQMSwitchValue(names, value))
        return false;
    value.MakeLower();
    return true;
}

bool VQMIsSwitchPresent(const char* name)
{
    const cIHBCmdLine* line = VQMAppCommandLine();
    // Position 0 counts as found, so the test is for a negative index, not for zero.
    return line && line->GetIndexOfSwitch(cJXString(name), 0) >= 0;
}

bool VQMIsSwitchPresentInAnyForm(const char* name)
{
    const cIHBCmdLine* line = VQMAppCommandLine();
    return line && line->IsSwitchPresent(cJXString(name));
}

bool VQMReadOnOff(const cJXString& lowered, bool& on)
{
    if (lowered.IsEqual("on", 2, true) || lowered.IsEqual("enabled", 7, true))
        on = true;
    else if (lowered.IsEqual("off", 3, true) || lowered.IsEqual("disabled", 8, true))
        on = false;
    else
        return false;
    return true;
}

bool VQMIsSwitchOn(const char* name)
{
    cJXString value;
    bool on = false;
    // Evaluated left to right, so on is read only after VQMReadOnOff has set it; an unknown word
    // such as "yes" gives false.
    return VQMLoweredSwitchValue({name}, value) && VQMReadOnOff(value, on) && on;
}
