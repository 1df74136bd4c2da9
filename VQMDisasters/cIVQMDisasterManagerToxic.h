#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

template <class T> struct VQMRect;

// The toxic spill disaster's manager: the disaster layer's manager of
// kDisasterID, asked for this interface.
class cIVQMDisasterManagerToxic : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4C1E8345;
    static constexpr uint32 kDisasterID = 0xEBFB0404;

    // Spills whose cell lies in the city-cell rectangle, edges included; 0
    // while no spill runs.
    virtual uint32 GetToxicCountInCellRect(VQMRect<int32>& cells) = 0;
    // Spills in the city.
    virtual uint32 GetToxicCount() = 0;
};
