#pragma once
#include <initializer_list>

class cIHBCmdLine;
class cJXString;

// The application's switch lookups over the framework's command line; with
// no framework no switch is present. Names compare without regard to case.

// The framework's command line, or null.
cIHBCmdLine* VQMAppCommandLine();
// The value form (-name:value): present only with a value once quotes are
// stripped. The first of several names that is present decides.
bool VQMSwitchValue(std::initializer_list<const char*> names, cJXString& value);
// The same, lower-cased.
bool VQMLoweredSwitchValue(std::initializer_list<const char*> names, cJXString& value);
// The plain form (-name) is present.
bool VQMIsSwitchPresent(const char* name);
// The plain form or the value form is present.
bool VQMIsSwitchPresentInAnyForm(const char* name);
// "on" or "enabled" give true, "off" or "disabled" false; any other value
// leaves on unchanged and answers false.
bool VQMReadOnOff(const cJXString& lowered, bool& on);
// The switch is present with the value "on" or "enabled".
bool VQMIsSwitchOn(const char* name);
