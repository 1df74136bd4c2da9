#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistDBSerialRecord;
class cIVQMDBSegment;

// A typed input stream over one record of a game save segment. Its first
// failure is sticky: every later read fails until it is opened again. Its
// user data is the save version of the file, as a uint32 variant.
class cIVQMDBSegmentIStream : public cIHBIStream
{
public:
    static constexpr uint32 kIID = 0x4999A8F5;

    virtual bool Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    // No reference is added by either.
    virtual cIHBPersistDBSerialRecord* GetRecord() = 0;
    virtual cIVQMDBSegment* GetSegment() = 0;
    // A reference to a saved object; out receives it with a reference, or
    // null for no object.
    virtual bool ReadHBSerializable(cIHBSerializable** out, bool loadNow) = 0;
    // The same for a reference whose bytes were read from this stream in a
    // block, at the front of bytes, of which size are at hand; nothing more
    // is read. used is how many bytes it takes: more than size when too few
    // are at hand, and then nothing is looked up. The object, null for none,
    // comes without a reference: the segment's serializer holds it while it
    // is open.
    virtual bool FindHBSerializable(const uint8* bytes, uint32 size, uint32& used,
                                    cIHBSerializable*& object) = 0;
    virtual bool ReadResKey(cHBPersistResourceKey& key) = 0;
    virtual bool ReadVariant(cIHBVariant& variant) = 0;
};
