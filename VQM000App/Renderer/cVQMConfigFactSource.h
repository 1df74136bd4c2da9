#pragma once
#include "VQM000App/Renderer/VQMConfigMachineReport.h"

class cJXDate;

// Where the graphics rule manager learns about the machine and the time of
// day. Tests put a source of fixed answers in its place.
class cVQMConfigFactSource
{
public:
    virtual ~cVQMConfigFactSource() = default;

    // Asks the platform, the graphics system and its current 3D driver anew.
    virtual VQMConfigMachineReport ReadMachine();
    // The local date and the local hour (0 to 23) and minute.
    virtual void ReadLocalTime(cJXDate& date, uint32& hour, uint32& minute);
};
