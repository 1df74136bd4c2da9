#pragma once

class cIHBCmdLine;
class cJXIniFile;

// Render properties the player overrides outside the game's own settings,
// each set by name as the "RP" cheat does.

// Every entry of the ini section "Render Properties", its key the name.
void VQMApplyIniRenderProperties(cJXIniFile& ini);

// Every "RenderProp" switch of the command line (the line itself is left
// as it is). Its value is a name and a value split at a comma, or failing
// that at a blank; a value that splits neither way into two is ignored.
void VQMApplyRenderPropSwitches(const cIHBCmdLine& line);
