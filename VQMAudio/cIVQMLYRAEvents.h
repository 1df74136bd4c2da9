/*
 * Holds the two IDs under which the audio-event service is known.
 */
#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The audio-event service.
class cIVQMLYRAEvents : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8C1FAEB7;
    static constexpr uint32 kServiceID = 0xAC1FAE31;
};
