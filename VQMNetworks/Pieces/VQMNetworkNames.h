#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cJXIniFile;

// The network type a name stands for, without regard to case; -1 for none.
int NetworkNameToID(const cIHBString& name);
// Appends the type's name; nothing for a value that is no type.
void AppendNetworkName(cIHBString& text, int type);

// Reads "AllowedOverrides" into one mask per type: each entry names two
// types that may take over each other's cells.
void VQMNetworkLoadOverrideMatrix(cJXIniFile& ini, uint32 (&masks)[13]);
