#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The text being composed, as an input-method back end reports it. Text and
// attributes are UTF-16 units and one attribute per unit; both are null when
// the composition is empty. The caret counts characters from the start.
struct cHBIMECompositionStringData
{
    const uint16* text = nullptr;
    // 0 none, 1 to 3 underline styles.
    const uint8* attributes = nullptr;
    uint32 length = 0;
    uint32 caret = 0;
    // The language manager's ID of the input language.
    uint32 language = 0;
};
