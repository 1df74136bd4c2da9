#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWinKeyAccelerator;

// A key accelerator resource: bindings read from text, handed to tables.
class cIHBWinKeyAcceleratorRes : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x42E3EA4B;

    // Registers every binding, lowest key first; keys the table already
    // binds keep their binding.
    virtual bool RegisterResources(cIHBWinKeyAccelerator* table) = 0;
};
