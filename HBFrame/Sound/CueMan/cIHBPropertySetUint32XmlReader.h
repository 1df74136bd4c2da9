#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBIStream;
class cIHBPropertySetT;

// The reader of the second XML dialect of property sets, whose elements
// name their properties.
class cIHBPropertySetUint32XmlReader : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCBA0711A;

    virtual bool ReadXml(cIHBPropertySetT* set, cIHBIStream& stream) = 0;
};
