#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBPersistTokenRecord;

// A resource that keeps itself in a token record: it deals in token IDs and
// values only; the token record does all parsing and formatting.
class cIHBPersistTokenResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA2ACE668;

    virtual bool ReadFromTokenRecord(cIHBPersistTokenRecord& record) = 0;
    virtual bool WriteToTokenRecord(cIHBPersistTokenRecord& record) = 0;
    // Whether new records of the resource are written in the text form.
    virtual bool IsTokenFormatText() = 0;
};
