#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBVariant;

// An ID handed in by a script: a text is read as a hexadecimal number
// (leading white space and a "0x" prefix allowed, reading stops at the
// first other character, no digits give 0, only the low 32 bits are kept);
// any other value is taken as an unsigned number, 0 when it is none.
uint32 VQMHexFromVariant(const cIHBVariant& value);

// The same rule for a text on its own.
uint32 VQMHexFromText(const char* text);
