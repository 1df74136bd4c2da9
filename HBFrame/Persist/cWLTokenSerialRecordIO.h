#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistTokenDef.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

// The binary form of a token record: definitions and elements as the serial
// record's fixed-width fields. Reading keeps its own byte position against
// the record's size and refuses any read that would reach the end, so a
// record that ends inside a token fails rather than giving made-up values.
class cWLTokenSerialRecordIO
{
public:
    // position: where the tokens begin, after the cookie.
    cWLTokenSerialRecordIO(cIHBPersistDBSerialRecord& record, uint32 position);
    virtual ~cWLTokenSerialRecordIO() = default;
    cWLTokenSerialRecordIO(const cWLTokenSerialRecordIO&) = delete;
    cWLTokenSerialRecordIO& operator=(const cWLTokenSerialRecordIO&) = delete;

    virtual bool ReadTokenDef(cHBPersistTokenDef& def);
#define WL_TOKEN_DECLARE_READ(Name, Element, Access, Kind) virtual bool Read(Element& value);
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_READ)
#undef WL_TOKEN_DECLARE_READ
    virtual bool WriteTokenDef(const cJXString& name, const cHBPersistTokenDef& def);
#define WL_TOKEN_DECLARE_WRITE(Name, Element, Access, Kind) virtual bool Write(const Element& value);
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_WRITE)
#undef WL_TOKEN_DECLARE_WRITE

    // The fewest bytes an element of the kind takes in this form.
    virtual uint32 MinimumElementBytes(uint16 kind) const;
    // Bytes between the position and the record's end.
    uint64 Remaining() const
    {
        return mSize > mPosition ? uint64(mSize) - mPosition : 0;
    }

protected:
    // Moves the position on by width; false when it would reach or pass the end.
    bool Advance(uint64 width);

    cIHBPersistDBSerialRecord& mRecord;
    uint32 mPosition;
    uint32 mSize;

private:
#define WL_TOKEN_DECLARE_FIELD(Name, T)                                                                      \
    bool GetField(T& value)                                                                                  \
    {                                                                                                        \
        return mRecord.GetField##Name(value);                                                                \
    }                                                                                                        \
    bool SetField(T value)                                                                                   \
    {                                                                                                        \
        return mRecord.SetField##Name(value);                                                                \
    }
    HB_PERSIST_FIELD_TYPES(WL_TOKEN_DECLARE_FIELD)
#undef WL_TOKEN_DECLARE_FIELD
    template <typename T> bool ReadScalar(T& value);
};
