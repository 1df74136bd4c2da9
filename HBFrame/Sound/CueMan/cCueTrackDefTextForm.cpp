/*
 * Converts track definitions between a property set and comma-separated text. Read takes the bytes
 * left in the stream's record, TextOfRecord finds the text in them, and ReadFields walks
 * kTextFields, taking one token for each field that the text's version carries. Write walks the
 * same table, so the order of its rows is the file format.
 */
#include "HBFrame/Sound/CueMan/cCueTrackDefTextForm.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// One column of the text: the property it maps to and how Write prints it. Reading uses the same
// number conversion for both styles.
struct tTextField
{
    uint32 key;
    bool hex;
    // The first format version that carries the field.
    uint32 sinceVersion;
};

// A row's place is its field number less one, so inserting or moving a row shifts the columns of
// existing texts and breaks the field constants below.
const tTextField kTextFields[cCueTrackDefTextForm::kFieldCount] = {
    {0xFFAEC905, true, 0},  {0xFF5F15E1, true, 0},  {0xFF4DCD0D, false, 0}, {0xFF050A94, false, 0},
    {0xFFB0333D, false, 0}, {0xFF706616, false, 1}, {0xFFCC156F, false, 0}, {0xFFCC3B29, false, 0},
    {0xFF891EAA, true, 0},  {0xFFAE9DDB, false, 0}, {0xFFF7B8DF, false, 0}, {0xFF90AAC8, false, 0},
    {0xFF3C2160, true, 0},  {0xFFD7EE4D, true, 0},  {0xFF59FDD8, true, 0},  {0xFF2D7CD1, true, 0},
    {0xFF0246FE, false, 0}, {0xFFFF4E79, false, 0}, {0xFF595FFD, false, 0}, {0xFF8DCFD8, false, 0},
    {0xFF69510B, false, 0}, {0xFF099DB2, false, 2}, {0xFF53DBF3, false, 2}, {0xFF3EC880, false, 2},
    {0xFF47F685, false, 2}, {0xFFCAA344, false, 2}, {0xFF303B1B, false, 2},
};

// Fields are numbered from 1.
constexpr uint32 kParentField = 1;
constexpr uint32 kSemaphoreField = 9;
constexpr uint32 kPositionalField = 7;

constexpr uint32 kTagBytes = 4;
constexpr uint32 kTaggedHeaderBytes = 8;
constexpr char kTaggedTag[] = "2DKT";

uint32 Number(const cJXString& token)
{
    return uint32(JXConvertToUintPtrA(token.ToChar()));
}

} // namespace

// The text is not copied: it points into bytes and ends at the first zero byte or at the end of
// the record. In a 20-byte record whose first word is 16, that word is skipped; if "2DKT" follows,
// 12 more bytes go and 4 are left for the text.
bool cCueTrackDefTextForm::TextOfRecord(const uint8* bytes, uint32 size, const char*& text, uint32& length)
{
    cJXMemIStream head(bytes, size);
    uint32 first = 0;
    if (size >= 2 * kTagBytes && head.GetUint32(first) && first == size - kTagBytes)
    {
        bytes += kTagBytes;
        size -= kTagBytes;
    }
    if (size < kTagBytes)
        return false;
    uint32 skip = kTagBytes;
    if (std::memcmp(bytes, kTaggedTag, kTagBytes) == 0)
    {
        if (size < kTagBytes + kTaggedHeaderBytes)
            return false;
        skip += kTaggedHeaderBytes;
    }
    text = reinterpret_cast<const char*>(bytes + skip);
    const void* end = std::memchr(text, '\0', size - skip);
    length = end ? uint32(static_cast<const char*>(end) - text) : size - skip;
    return true;
}

bool cCueTrackDefTextForm::ReadText(cIHBIStream& stream, std::string& text)
{
    cJXAutoRefCount<cIHBPersistDBSerialRecord> record;
    // A stream without a record interface is no failure: the text stays empty, so ReadFields
    // stores just the 2D semaphore default.
    if (!stream.QueryInterface(cIHBPersistDBSerialRecord::kIID, record.AsPPVoidParam()) || !record)
        return true;
    const uint32 position = record->GetPosition();
    const uint32 size = record->GetSize();
    if (position > size)
        return false;
    std::vector<uint8> bytes(size - position);
    if (!record->GetFieldVoid(bytes.data(), uint32(bytes.size())))
        return false;
    const char* start = nullptr;
    uint32 length = 0;
    if (!TextOfRecord(bytes.data(), uint32(bytes.size()), start, length))
        return false;
    text.assign(start, length);
    return true;
}

bool cCueTrackDefTextForm::Read(cIHBIStream& stream, cIHBPropertySetT& set, uint32 instance)
{
    std::string text;
    return ReadText(stream, text) && ReadFields(std::move(text), set, instance);
}

bool cCueTrackDefTextForm::ReadFields(std::string text, cIHBPropertySetT& set, uint32 instance)
{
    cJXString rest(text.c_str());
    // The tag is already gone, so ",2,," gives an empty token, the version, and another empty
    // token before field 1.
    rest.SplitToken(",");
    const uint32 version = Number(rest.SplitToken(","));
    rest.SplitToken(",");
    uint32 positional = 0;
    uint32 semaphore = 0;
    for (uint32 field = 1; field <= kFieldCount; ++field)
    {
        const tTextField& row = kTextFields[field - 1];
        // A field newer than the text has no column there, so no token is taken. In version 0 the
        // sixth token is therefore field 7.
        if (version < row.sinceVersion)
            continue;
        // An empty column still uses up its token, which keeps the later fields in step, but sets
        // nothing.
        const cJXString token = rest.SplitToken(",");
        if (token.Strlen() == 0)
            continue;
        const uint32 value = Number(token);
        // A definition that inherits from itself would never end its chain.
        if (field == kParentField && value == instance)
            return false;
        if (field == kPositionalField)
            positional = value;
        if (field == kSemaphoreField)
            semaphore = value;
        set.SetValue(row.key, AnyUint32(value));
    }
    // A semaphore written as 0 counts as left out; a nonzero field 7 selects the 3D default.
    if (semaphore == 0)
        set.SetValue(kSemaphoreKey, AnyUint32(positional != 0 ? kSem3dDefault : kSem2dDefault));
    return true;
}

bool cCueTrackDefTextForm::Write(cIHBOStream& stream, cIHBPropertySetT& set)
{
    std::string text = "TKDT,2,";
    text += ",";
    for (const tTextField& row : kTextFields)
    {
        AnyUint32 value;
        // A value the set lacks becomes a bare comma, which holds its column. The longest forms,
        // "0xffffffff," and "4294967295,", need 12 bytes with the terminator.
        char field[16] = ",";
        if (set.Value(row.key, &value))
            std::snprintf(field, sizeof field, row.hex ? "0x%08x," : "%u,", value.Get());
        text += field;
    }
    text += "ETKD";
    return stream.SetVoid(text.data(), uint32(text.size()));
}
