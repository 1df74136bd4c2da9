/*
 * Presents a record as a sequence of typed values taken from or put at a current position, with a
 * getter and a setter family for each type. The interface has no call that tells which field comes
 * next, so a reader has to call the getters in the same order, and with the same array counts, as
 * the writer called the setters. cJXStringResourceFactory shows the simplest layout, a single
 * string field.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistDBRecord;
class cIHBString;
class cIHBVariant;

// The fixed-width field types of a serial record, in their slot order:
// X(name, C++ type).
#define HB_PERSIST_FIELD_TYPES(X)                                                                            \
    X(Uint8, uint8)                                                                                          \
    X(Sint8, int8)                                                                                           \
    X(Uint16, uint16)                                                                                        \
    X(Sint16, int16)                                                                                         \
    X(Uint32, uint32)                                                                                        \
    X(Sint32, int32)                                                                                         \
    X(Uint64, uint64)                                                                                        \
    X(Sint64, int64)                                                                                         \
    X(Float32, float)                                                                                        \
    X(Float64, double)

// A record read and written as typed fields in the record's byte order.
// Array forms store exactly count values with no count of their own.
class cIHBPersistDBSerialRecord : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC56B8F08;

    virtual cIHBPersistDBRecord* AsIHBPersistDBRecord() = 0;

#define HB_PERSIST_DECLARE_GET(Name, T)                                                                      \
    virtual bool GetField##Name(T& value) = 0;                                                               \
    virtual bool GetField##Name(T* values, uint32 count) = 0;
    // Gives each listed type two getters, for example GetFieldUint16(uint16&) and
    // GetFieldUint16(uint16*, uint32). Reordering the list reorders these virtual functions, so
    // callers and implementers have to be rebuilt together.
    HB_PERSIST_FIELD_TYPES(HB_PERSIST_DECLARE_GET)
#undef HB_PERSIST_DECLARE_GET
    virtual bool GetFieldString(cIHBString& text) = 0;
    virtual bool GetFieldResKey(cHBPersistResourceKey& key) = 0;
    virtual bool GetFieldVariant(cIHBVariant** variant) = 0;
    // The caller chooses size, and bytes must have room for that many.
    virtual bool GetFieldVoid(void* bytes, uint32 size) = 0;

#define HB_PERSIST_DECLARE_SET(Name, T)                                                                      \
    virtual bool SetField##Name(T value) = 0;                                                                \
    virtual bool SetField##Name(const T* values, uint32 count) = 0;
    // Three values passed to the array form of SetFieldUint16 take 6 bytes, and the reader has to
    // supply the 3 itself.
    HB_PERSIST_FIELD_TYPES(HB_PERSIST_DECLARE_SET)
#undef HB_PERSIST_DECLARE_SET
    virtual bool SetFieldString(const cIHBString& text) = 0;
    virtual bool SetFieldResKey(const cHBPersistResourceKey& key) = 0;
    virtual bool SetFieldVariant(const cIHBVariant* variant) = 0;
    virtual bool SetFieldVoid(const void* bytes, uint32 size) = 0;

    virtual uint32 GetSize() = 0;
    virtual bool SetSize(uint32 size) = 0;
    virtual uint32 GetPosition() = 0;
    virtual bool SeekAbsolute(uint32 position) = 0;
    // The offset is signed, so a negative one moves back towards the start.
    virtual bool SeekRelative(int32 offset) = 0;
};
