#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBExpatContentHandler;

// An XML push parser that reports to one content handler.
class cIHBExpatParser : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6B6B01CD;

    // The parser keeps a reference; null lets go of it and answers false.
    virtual bool SetContentHandler(cIHBExpatContentHandler* handler) = 0;
    // True when the piece parsed and every handler answered true.
    virtual bool Parse(const char* buffer, uint32 length, bool final) = 0;
};
