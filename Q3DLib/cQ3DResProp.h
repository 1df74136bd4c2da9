#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// A named property of a model, as its record carries it.
struct cQ3DResProp
{
    int16 mFirst = 0;
    // The property list is kept in the order of this number.
    int16 mSecond = 0;
    std::string mName;
    std::string mValue;
};
