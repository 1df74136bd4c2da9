#pragma once
#include "HBFrame/Jaxell/Memory/cHBArray.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBVariant;

// One parameter of a layout tag: its ID and its value, null when the text gave
// none. The list that holds it keeps one reference to the value.
struct cHBScriptParameter
{
    uint32 mID = 0;
    cIHBVariant* mpValue = nullptr;
};

// A tag's parameters in text order, repeated IDs kept.
using cHBScriptParameterList = cHBArray<cHBScriptParameter>;
