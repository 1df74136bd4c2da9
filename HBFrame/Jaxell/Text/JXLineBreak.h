#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Line breaking for the font layout: lines break only between the words
// that UTF16GetWord finds, following the kinsoku rules of Japanese, Chinese
// and Korean, word-breaking blanks and dashes, and breaks between ideographs.

// False for units that may not begin a line (closing brackets, small kana, ...).
bool UTF16IsAllowedToBeginLine(uint32 unit);

// False for units that may not end a line (opening brackets, currency signs, ...).
bool UTF16IsAllowedToEndLine(uint32 unit);

// Units of the unbreakable word that starts at units: 1 to count, 0 for none.
// A word carries the blanks that follow it; a line separator stands alone.
uint32 UTF16GetWord(const uint16* units, uint32 count);
