#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBIStream;
class cIHBOStream;
class cIHBSerializable;
class cIVQMDBSegment;

// Turns the web of saved objects into one record per class and back, for
// the game save segment that owns it.
class cIVQMCOMSerializer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x699899EA;

    enum Mode : int32
    {
        kModeClosed = 0,
        kModeLoad = 1,
        kModeSave = 2,
    };

    virtual bool Open(cIVQMDBSegment* segment, int32 mode) = 0;
    virtual bool Close() = 0;
    virtual int32 GetMode() = 0;
    virtual bool LoadClassObjects(uint32 version) = 0;
    virtual bool SaveClassObjects() = 0;
    // Writes a reference (no object: an ID of 0) and registers the object
    // so that its body is saved with its class.
    virtual bool WriteHBSerializable(cIHBOStream& stream, const cIHBSerializable* object) = 0;
    // Reads a reference and finds or creates the object; out receives it
    // with a reference, or null for no object.
    virtual bool ReadHBSerializable(cIHBIStream& stream, cIHBSerializable** out, bool loadNow) = 0;

    // The same two without the stream's own typed fields, for a record that
    // moves its values in blocks: the reference's bytes, little-endian as
    // the record keeps them, at most kLongestReference of them.
    static constexpr uint32 kLongestReference = 12;
    // Puts the reference's bytes at bytes and registers the object as
    // WriteHBSerializable does; answers how many, 0 when it writes none.
    virtual uint32 EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes) = 0;
    // Finds or creates the object that the reference at the front of bytes
    // names, read in the save version of the stream it came from; size bytes
    // are at hand. used is how many the reference takes: more than size when
    // too few are at hand, and then nothing is looked up. The object, null
    // for none, comes without a reference: the serializer holds it until it
    // closes.
    virtual bool FindHBSerializable(cIHBIStream& stream, const uint8* bytes, uint32 size, uint32& used,
                                    cIHBSerializable*& object) = 0;
};
