#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistDBSerialRecord;
class cIVQMDBSegment;

// A typed output stream over one record of a game save segment. Its first
// failure is sticky: every later write fails until it is opened again.
class cIVQMDBSegmentOStream : public cIHBOStream
{
public:
    static constexpr uint32 kIID = 0x6999A8FB;

    // rewrite writes from the start of the record, otherwise after its end.
    virtual bool Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key, bool rewrite) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    // No reference is added by either.
    virtual cIHBPersistDBSerialRecord* GetRecord() = 0;
    virtual cIVQMDBSegment* GetSegment() = 0;
    // A reference to a saved object, which the segment's serializer saves.
    virtual bool WriteHBSerializable(const cIHBSerializable* object) = 0;
    // The bytes WriteHBSerializable would write for the reference, put at
    // bytes (room for cIVQMCOMSerializer::kLongestReference) for a block the
    // record writes itself, with the object registered alike; answers how
    // many, 0 when it cannot, which fails the stream.
    virtual uint32 EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes) = 0;
    virtual bool WriteResKey(const cHBPersistResourceKey& key) = 0;
    virtual bool WriteVariant(const cIHBVariant& variant) = 0;
};
