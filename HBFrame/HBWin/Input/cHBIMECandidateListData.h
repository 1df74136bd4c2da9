#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The conversions an input method offers: one pointer per candidate to a
// NUL-terminated UTF-16 string, null when there are none.
struct cHBIMECandidateListData
{
    const uint16* const* candidates = nullptr;
    uint32 count = 0;
    uint32 selection = 0;
    // The language manager's ID of the input language.
    uint32 language = 0;
};
