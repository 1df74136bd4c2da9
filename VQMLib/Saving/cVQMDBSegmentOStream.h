#pragma once
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Saving/cVQMDBSegmentStream.h"

// The game's output stream: numbers, texts and keys are the serial record's
// fields; references to saved objects go through the segment's serializer,
// which saves the objects themselves.
class cVQMDBSegmentOStream : public cVQMDBSegmentStream<cIVQMDBSegmentOStream>
{
public:
    // Counts by hand: its identity and count build on its base cVQMDBSegmentStream.
    bool QueryInterface(uint32 iid, void** out) override;

    void Flush() override {}
#define VQM_DECLARE_SET(Name, T) bool Set##Name(T value) override;
    HB_PERSIST_FIELD_TYPES(VQM_DECLARE_SET)
#undef VQM_DECLARE_SET
    // No text writes an empty one.
    bool SetJXCharStr(const char* text) override;
    bool SetHBStr(const cIHBString& text) override;
    // The object's body written in place, with no class record.
    bool SetHBSerializable(const cIHBSerializable& object) override;
    bool SetVoid(const void* bytes, uint32 count) override;

    // A missing record is created.
    bool Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key, bool rewrite) override;
    bool WriteHBSerializable(const cIHBSerializable* object) override;
    uint32 EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes) override;
    bool WriteResKey(const cHBPersistResourceKey& key) override;
    // An object that is not serializable is written as no object.
    bool WriteVariant(const cIHBVariant& variant) override;

protected:
    ~cVQMDBSegmentOStream() override = default;
};
