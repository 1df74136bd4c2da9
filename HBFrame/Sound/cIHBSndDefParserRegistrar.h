#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSndDefParser;

// A sound creator that can be given a definition parser.
class cIHBSndDefParserRegistrar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B8D131C;

    virtual bool RegisterTrackDefParser(cIHBSndDefParser* parser) = 0;
};
