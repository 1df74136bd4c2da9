#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;

// Replaces the first "#" of text with the number written the current
// language's way; text without "#" stays as it is.
void VQMInsertNumberIntoString(cIHBString& text, int64 number);
