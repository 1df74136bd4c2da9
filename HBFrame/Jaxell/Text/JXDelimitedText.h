#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// Splits a record into at most count fields (count in: room in fields; out:
// fields found). A delimiter of ' ' stands for any run of blanks (space,
// tab); with any other delimiter a field's outer blanks are dropped. Double
// quotes group text that holds delimiters and are removed around a whole
// field. False when the fields ran out before the text did; strings beyond
// the returned count are left untouched.
bool JXParseDelimitedText(const char* text, uint32 length, char delimiter, cJXString* fields, uint32& count);
