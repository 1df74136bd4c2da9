#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"

// A test of the game's state: time of day, zoom, view level, speed.
class cIVQMAmbienceHandleFilter : public cIVQMAmbienceFilter
{
public:
    static constexpr uint32 kIID = 0xEA40074F;

    virtual bool IsTrue() = 0;

protected:
    ~cIVQMAmbienceHandleFilter() override = default;
};
