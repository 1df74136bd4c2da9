#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The names and difficulty a new city is founded with, as the establish-city
// dialog fills them in: each name a zero-ended text in its fixed field.
struct VQMNewCityPreferences
{
    static constexpr uint32 kNameSize = 512;

    char mCityName[kNameSize] = {};
    char mMayorName[kNameSize] = {};
    int32 mDifficultyLevel = 0;
};
