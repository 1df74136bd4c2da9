#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBIStream;
class cIHBOStream;
class cIHBPropertySetT;

// Reads and writes a property set in one stored form.
class cIHBPropertySetSerializerT : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEBE701F3;

    // Entries read before a failure stay in the set.
    virtual bool Read(cIHBIStream& stream, cIHBPropertySetT& set) = 0;
    virtual bool Write(cIHBOStream& stream, cIHBPropertySetT& set, bool flag) = 0;
};
