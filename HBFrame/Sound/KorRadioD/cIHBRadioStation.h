#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <list>

class cIHBRadio;
class cIHBString;

// One station of the radio: it decides what plays next, the radio plays it.
class cIHBRadioStation : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4056574B;

    enum ePlayListMode : int32
    {
        kPlayListAll = 0,
        kPlayListSkipListed = 1,
        kPlayListOnlyListed = 2,
    };
    enum eShuffleStrategy : int32
    {
        kShuffleRandom = 0,
        kShuffleNewestFirst = 1,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool OnIdle() = 0;
    virtual bool SetRadio(cIHBRadio* radio) = 0;
    // The radio selected this station.
    virtual bool SetStation() = 0;
    virtual bool UnsetStation() = 0;
    // Writes the four call-sign bytes, without a terminator.
    virtual bool GetStationCallSign(char* out) = 0;
    virtual bool GetStationDescription(cIHBString* out) = 0;
    virtual bool IsOnTheAir() = 0;
    virtual bool SetPlaylistMode(ePlayListMode mode) = 0;
    virtual bool SetShuffleStrategy(eShuffleStrategy strategy) = 0;
    virtual bool SetModifierList(const std::list<cJXString>* list) = 0;
};
