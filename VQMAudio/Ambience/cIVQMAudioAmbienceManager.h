#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The city's ambience around the camera: its layers of scores and loops,
// the sounds of single occupants and the alarms.
class cIVQMAudioAmbienceManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A12F51C;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The tracked occupants that count as dirty industry.
    virtual uint32 GetIndustrialPopulation() const = 0;

protected:
    ~cIVQMAudioAmbienceManager() override = default;
};
