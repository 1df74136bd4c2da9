#pragma once
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentStream.h"

// The game's input stream: numbers, texts and keys are the serial record's
// fields; references to saved objects go through the segment's serializer.
class cVQMDBSegmentIStream : public cVQMDBSegmentStream<cIVQMDBSegmentIStream>
{
public:
    // Marks a variant that holds a saved object in the stream.
    static constexpr uint32 kVariantObjectMarker = 0xA9BEE9AC;

    // Counts by hand: its identity and count build on its base cVQMDBSegmentStream.
    bool QueryInterface(uint32 iid, void** out) override;

    bool Skip(uint32 count) override;
#define VQM_DECLARE_GET(Name, T) bool Get##Name(T& value) override;
    HB_PERSIST_FIELD_TYPES(VQM_DECLARE_GET)
#undef VQM_DECLARE_GET
    // size is the buffer's size: at most size - 1 bytes of the text are
    // copied and the buffer is always terminated; a longer text is cut.
    bool GetJXCharStr(char* buffer, uint32 size) override;
    bool GetHBStr(cIHBString& text) override;
    // The object's body read in place, with no class record.
    bool GetHBSerializable(cIHBSerializable& object) override;
    bool GetVoid(void* bytes, uint32 count) override;

    bool Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key) override;
    bool ReadHBSerializable(cIHBSerializable** out, bool loadNow) override;
    bool FindHBSerializable(const uint8* bytes, uint32 size, uint32& used,
                            cIHBSerializable*& object) override;
    bool ReadResKey(cHBPersistResourceKey& key) override;
    // A saved object that is no object leaves the variant as it was.
    bool ReadVariant(cIHBVariant& variant) override;

protected:
    ~cVQMDBSegmentIStream() override = default;
};
