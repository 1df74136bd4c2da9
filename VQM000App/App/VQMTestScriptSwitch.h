#pragma once

class cIHBCmdLine;
class cJXString;

// The "LuaScript" switch names a test script and its arguments: a path up to
// the first blank, or a path in quotation marks (apostrophes count as such)
// that may hold blanks; what follows, trimmed, is the argument text.
void VQMSplitTestScriptValue(const cJXString& value, cJXString& path, cJXString& arguments);

// Erases the first argument that is the value form of the switch
// (-name:..., also written with '/' or '\'), so that the next one is found.
// False when there is none.
bool VQMEraseValueSwitch(cIHBCmdLine& line, const char* name);
