#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"

#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <bit>
#include <cstring>
#include <vector>

namespace
{
// Values up to this many are swapped or read on the stack.
constexpr uint32 kStackValues = 256;
constexpr uint32 kStackTextBytes = 1024;
constexpr uint32 kHeaderLengthMask = 0x00FFFFFF;
constexpr uint32 kHeaderNarrowText = 0x00;
constexpr uint32 kHeaderWideText = 0x10;
constexpr int32 kCodePageUTF16 = 16;

// A buffer of count values that stays on the stack when it is small.
template <typename T, uint32 tInline> class cScratch
{
public:
    explicit cScratch(uint32 count)
    {
        if (count > tInline)
            mHeap.resize(count);
    }
    T* Data() { return mHeap.empty() ? mInline : mHeap.data(); }

private:
    T mInline[tInline];
    std::vector<T> mHeap;
};
} // namespace

cHBPersistDBSerialRecord::cHBPersistDBSerialRecord(cIHBPersistDBSegment* segment, bool littleEndian)
    : cHBPersistDBSerialRecord(cHBPersistResourceKey(), segment, littleEndian)
{
}

cHBPersistDBSerialRecord::cHBPersistDBSerialRecord(const cHBPersistResourceKey& key,
                                                   cIHBPersistDBSegment* segment, bool littleEndian)
    : cHBPersistDBRecord(key, segment), mbLittleEndian(littleEndian)
{
    cJXOStream::mByteOrder = littleEndian;
    cJXIStream::mByteOrder = littleEndian;
}

bool cHBPersistDBSerialRecord::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBPersistDBSerialRecord::kIID:
        *out = static_cast<cIHBPersistDBSerialRecord*>(this);
        break;
    case cIHBOStream::kIID:
        *out = static_cast<cIHBOStream*>(this);
        break;
    case cIHBIStream::kIID:
        *out = static_cast<cIHBIStream*>(this);
        break;
    default:
        return cHBPersistDBRecord::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cHBPersistDBSerialRecord::AddRef()
{
    return cHBPersistDBRecord::AddRef();
}

uint32 cHBPersistDBSerialRecord::Release()
{
    return cHBPersistDBRecord::Release();
}

cIHBPersistDBRecord* cHBPersistDBSerialRecord::AsIHBPersistDBRecord()
{
    return this;
}

uint64 cHBPersistDBSerialRecord::GetRemaining() const
{
    // Size and position are not const in the record interfaces; asking changes nothing.
    auto* self = const_cast<cHBPersistDBSerialRecord*>(this);
    const uint32 size = self->GetSize();
    const uint32 position = self->GetPosition();
    return position < size ? size - position : 0;
}

bool cHBPersistDBSerialRecord::SeekAbsolute(uint32)
{
    return false;
}

bool cHBPersistDBSerialRecord::SeekRelative(int32)
{
    return false;
}

template <typename T> bool cHBPersistDBSerialRecord::GetScalar(T& value)
{
    const bool read = GetFieldVoid(&value, sizeof(T));
    value = JXToByteOrder(value, mbLittleEndian);
    return read;
}

template <typename T> bool cHBPersistDBSerialRecord::GetArray(T* values, uint32 count)
{
    const uint64 bytes = uint64(count) * sizeof(T);
    if (bytes > GetRemaining())
        return false;
    if (!GetFieldVoid(values, static_cast<uint32>(bytes)))
        return false;
    if (!mbLittleEndian)
        for (uint32 i = 0; i < count; ++i)
            values[i] = JXToByteOrder(values[i], false);
    return true;
}

template <typename T> bool cHBPersistDBSerialRecord::SetScalar(T value)
{
    value = JXToByteOrder(value, mbLittleEndian);
    return SetFieldVoid(&value, sizeof(T));
}

template <typename T> bool cHBPersistDBSerialRecord::SetArray(const T* values, uint32 count)
{
    const uint64 bytes = uint64(count) * sizeof(T);
    if (bytes > 0xFFFFFFFFu)
        return false;
    if (mbLittleEndian)
        return SetFieldVoid(values, static_cast<uint32>(bytes));
    // Swapped into a copy: the caller's values stay as they are.
    cScratch<T, kStackValues> swapped(count);
    for (uint32 i = 0; i < count; ++i)
        swapped.Data()[i] = JXToByteOrder(values[i], false);
    return SetFieldVoid(swapped.Data(), static_cast<uint32>(bytes));
}

#define HB_PERSIST_DEFINE_FIELDS(Name, T)                                                                    \
    bool cHBPersistDBSerialRecord::GetField##Name(T& value)                                                  \
    {                                                                                                        \
        return GetScalar(value);                                                                             \
    }                                                                                                        \
    bool cHBPersistDBSerialRecord::GetField##Name(T* values, uint32 count)                                   \
    {                                                                                                        \
        return GetArray(values, count);                                                                      \
    }                                                                                                        \
    bool cHBPersistDBSerialRecord::SetField##Name(T value)                                                   \
    {                                                                                                        \
        return SetScalar(value);                                                                             \
    }                                                                                                        \
    bool cHBPersistDBSerialRecord::SetField##Name(const T* values, uint32 count)                             \
    {                                                                                                        \
        return SetArray(values, count);                                                                      \
    }
HB_PERSIST_FIELD_TYPES(HB_PERSIST_DEFINE_FIELDS)
#undef HB_PERSIST_DEFINE_FIELDS

bool cHBPersistDBSerialRecord::GetFieldResKey(cHBPersistResourceKey& key)
{
    return GetFieldUint32(key.type) && GetFieldUint32(key.group) && GetFieldUint32(key.instance);
}

bool cHBPersistDBSerialRecord::SetFieldResKey(const cHBPersistResourceKey& key)
{
    return SetFieldUint32(key.type) && SetFieldUint32(key.group) && SetFieldUint32(key.instance);
}

bool cHBPersistDBSerialRecord::SetFieldString(const cIHBString& text)
{
    // A longer text would be written whole and then refused by every read.
    const uint32 length = text.Strlen();
    return length <= kMaxTextLength && SetFieldUint32(length) &&
           (length == 0 || SetFieldVoid(text.Data(), length));
}

bool cHBPersistDBSerialRecord::GetFieldString(cIHBString& text)
{
    if (GetRemaining() < sizeof(uint32))
    {
        text.Resize(0);
        return ReadRestAsText(text);
    }
    uint32 header = 0;
    if (!GetFieldUint32(header))
        return false;
    const uint32 form = header >> 24;
    const uint32 length = header & kHeaderLengthMask;
    if (form == kHeaderNarrowText)
        return length <= kMaxTextLength && ReadText(text, length);
    if (form == kHeaderWideText)
        return length <= kMaxTextLength && ReadWideText(text, length);
    // No header: whole-record texts are stored as bare bytes.
    if (!SeekRelative(-int32(sizeof(uint32))))
        return false;
    text.Resize(0);
    return ReadRestAsText(text);
}

bool cHBPersistDBSerialRecord::ReadRestAsText(cIHBString& text)
{
    char byte;
    while (GetRemaining() > 0 && GetFieldVoid(&byte, 1))
        text.Append(&byte, 1);
    return true;
}

bool cHBPersistDBSerialRecord::ReadText(cIHBString& text, uint32 length)
{
    if (length > GetRemaining())
        return false;
    cScratch<char, kStackTextBytes> bytes(length);
    if (length != 0 && !GetFieldVoid(bytes.Data(), length))
        return false;
    text.FromChar(bytes.Data(), length);
    return true;
}

bool cHBPersistDBSerialRecord::ReadWideText(cIHBString& text, uint32 length)
{
    if (uint64(length) * sizeof(uint16) > GetRemaining())
        return false;
    cScratch<uint16, kStackTextBytes / sizeof(uint16)> units(length);
    if (length != 0 && !GetFieldUint16(units.Data(), length))
        return false;
    text.Resize(0);
    if (length != 0)
        ConvertStringEncoding(units.Data(), length, kCodePageUTF16, text);
    return true;
}

bool cHBPersistDBSerialRecord::GetElements(void* values, uint32 count, uint32 size)
{
    switch (size)
    {
    case 2:
        return GetArray(static_cast<uint16*>(values), count);
    case 4:
        return GetArray(static_cast<uint32*>(values), count);
    case 8:
        return GetArray(static_cast<uint64*>(values), count);
    default:
        return GetArray(static_cast<uint8*>(values), count);
    }
}

bool cHBPersistDBSerialRecord::SetElements(const void* values, uint32 count, uint32 size)
{
    switch (size)
    {
    case 2:
        return SetArray(static_cast<const uint16*>(values), count);
    case 4:
        return SetArray(static_cast<const uint32*>(values), count);
    case 8:
        return SetArray(static_cast<const uint64*>(values), count);
    default:
        return SetArray(static_cast<const uint8*>(values), count);
    }
}

// Stream facets

bool cHBPersistDBSerialRecord::Skip(uint32 count)
{
    return SeekRelative(static_cast<int32>(count));
}

bool cHBPersistDBSerialRecord::GetVoid(void* bytes, uint32 count)
{
    return GetFieldVoid(bytes, count);
}

bool cHBPersistDBSerialRecord::SetVoid(const void* bytes, uint32 count)
{
    return SetFieldVoid(bytes, count);
}

bool cHBPersistDBSerialRecord::GetFieldVoid(void* bytes, uint32 size, uint32 count)
{
    const uint64 total = uint64(size) * count;
    return total <= GetRemaining() && GetFieldVoid(bytes, static_cast<uint32>(total));
}

bool cHBPersistDBSerialRecord::SetFieldVoid(const void* bytes, uint32 size, uint32 count)
{
    const uint64 total = uint64(size) * count;
    return total <= 0xFFFFFFFFu && SetFieldVoid(bytes, static_cast<uint32>(total));
}

bool cHBPersistDBSerialRecord::GetError() const
{
    return false;
}

void cHBPersistDBSerialRecord::Flush() {}

void cHBPersistDBSerialRecord::SetUserData(cIHBVariant* data)
{
    cJXOStream::SetUserData(data);
}

cIHBVariant* cHBPersistDBSerialRecord::GetUserData()
{
    return cJXOStream::GetUserData();
}

bool cHBPersistDBSerialRecord::SetJXCharStr(const char* text)
{
    return SetFieldString(cJXString(text ? text : ""));
}

bool cHBPersistDBSerialRecord::SetHBStr(const cIHBString& text)
{
    return SetFieldString(text);
}

cIHBOStream& cHBPersistDBSerialRecord::operator<<(const char* text)
{
    SetJXCharStr(text);
    return *this;
}

cIHBOStream& cHBPersistDBSerialRecord::operator<<(const cIHBString& text)
{
    SetFieldString(text);
    return *this;
}

bool cHBPersistDBSerialRecord::GetJXCharStr(char* buffer, uint32 max)
{
    cJXString text;
    if (!GetFieldString(text) || text.Strlen() > max)
        return false;
    std::memcpy(buffer, text.Data(), text.Strlen());
    buffer[text.Strlen()] = '\0';
    return true;
}

bool cHBPersistDBSerialRecord::GetHBStr(cIHBString& text)
{
    return GetFieldString(text);
}

cIHBIStream& cHBPersistDBSerialRecord::operator>>(cIHBString& text)
{
    GetFieldString(text);
    return *this;
}
