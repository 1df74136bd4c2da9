#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// The description block the effect text is inside of: its name as written,
// empty outside the block, and the description its lines fill.
template <class tDescription> struct cVQMOpenDescriptionT
{
    cJXString mName;
    tDescription mDescription;

    bool IsOpen() const { return mName.Strlen() > 0; }
};
