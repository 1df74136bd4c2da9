#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One sample of a history series: a value and its simulation day.
struct cVQMHistoryNode
{
    int32 value = 0;
    // Julian day number.
    uint32 date = 0;
};
