#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The city's detail manager: keeps the decorations on the city's lots in
// step with the player's city-detail setting.
class cIVQMCityDetailManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6AD4B9F1;

    // The city's two phases, after creating and before releasing it. Init
    // runs after the city's record was read.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Removes the lot decorations the lots' configurations no longer list.
    virtual void ReduceCityDetail() = 0;
    // Adds the lot decorations the lots lack.
    virtual void IncreaseCityDetail() = 0;
    // The setting the city's decorations match.
    virtual uint32 GetDetailSetting() = 0;
};
