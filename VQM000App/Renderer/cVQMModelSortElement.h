#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIQ3DModelInstance;

// A model waiting in a draw list, with the key that orders the list.
struct cVQMModelSortElement
{
    cIQ3DModelInstance* mpModel = nullptr;
    uint32 mKey = 0;
};
