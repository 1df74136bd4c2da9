#pragma once

#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBCmdLine;
class cJXIniFile;
class cJXString;

// Render properties the player overrides outside the game's own settings,
// each set by name as the "RP" cheat does.

// Posted after a property was set by name.
constexpr uint32 kVQMRenderPropertiesChangedMessage = 0xC9F775BB;

// Sets a bool, int or float render property by name; an empty value
// inverts a bool. False when no property has the name. The table is the
// game's, so no view is needed.
bool VQMSetRenderProperty(const cJXString& name, const cJXString& value);

// Every entry of the ini section "Render Properties", its key the name.
void VQMApplyIniRenderProperties(cJXIniFile& ini);

// Every "RenderProp" switch of the command line (the line itself is left
// as it is). Its value is a name and a value split at a comma, or failing
// that at a blank; a value that splits neither way into two is ignored.
void VQMApplyRenderPropSwitches(const cIHBCmdLine& line);
