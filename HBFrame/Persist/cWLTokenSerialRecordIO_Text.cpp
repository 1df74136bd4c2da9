#include "HBFrame/Persist/cWLTokenSerialRecordIO_Text.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kBlanks = " \t";
constexpr size_t kNumberText = 64;

// Each gives false, and 0, when the text holds no number.
bool Parse(const std::string& text, uint64& value)
{
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 10);
    return end != text.c_str();
}

bool Parse(const std::string& text, int64& value)
{
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str();
}

bool Parse(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end != text.c_str())
        return true;
    value = 0;
    return false;
}
} // namespace

bool cWLTokenSerialRecordIO_Text::GetToken(std::string& text, char delimiter)
{
    text.clear();
    for (bool inComment = false;;)
    {
        uint8 byte;
        if (!Advance(1) || !mRecord.GetFieldUint8(byte))
            return false;
        if (inComment)
            inComment = byte != '\r';
        else if (byte == uint8(delimiter))
            break;
        else if (byte == ';')
            inComment = true;
        else if (byte == '\r' || byte == '\t')
            text += ' ';
        else if (byte != '\n')
            text += char(byte);
    }
    const size_t first = text.find_first_not_of(kBlanks);
    text.erase(0, first == std::string::npos ? text.size() : first);
    text.erase(text.find_last_not_of(kBlanks) + 1);
    return true;
}

template <typename tWide, typename T> bool cWLTokenSerialRecordIO_Text::ReadNumber(T& value)
{
    std::string text;
    tWide wide = 0;
    const bool parsed = GetToken(text, ',') && Parse(text, wide);
    value = T(wide);
    return parsed;
}

bool cWLTokenSerialRecordIO_Text::ReadTokenDef(cHBPersistTokenDef& def)
{
    // The name is not kept; numbers read unsigned, so "-1" gives 0xFFFFFFFF.
    std::string text;
    uint64 id = 0;
    uint64 kind = 0;
    uint64 count = 0;
    if (!GetToken(text, '[') || !ReadNumber<uint64>(id) || !ReadNumber<uint64>(kind) ||
        !GetToken(text, ']') || !Parse(text, count) || !GetToken(text, '='))
        return false;
    def = {uint32(id), uint16(kind), uint16(count)};
    return true;
}

// Small unsigned kinds keep the low bits of an unsigned number; that also
// reads back the signed 8- and 16-bit kinds, written sign-extended.
#define WL_TOKEN_READ_AS(Element, Wide)                                                                      \
    bool cWLTokenSerialRecordIO_Text::Read(Element& value)                                                   \
    {                                                                                                        \
        return ReadNumber<Wide>(value);                                                                      \
    }
WL_TOKEN_READ_AS(uint8, uint64)
WL_TOKEN_READ_AS(int8, uint64)
WL_TOKEN_READ_AS(uint16, uint64)
WL_TOKEN_READ_AS(int16, uint64)
WL_TOKEN_READ_AS(uint32, uint64)
WL_TOKEN_READ_AS(int32, int64)
WL_TOKEN_READ_AS(uint64, uint64)
WL_TOKEN_READ_AS(int64, int64)
WL_TOKEN_READ_AS(float, double)
WL_TOKEN_READ_AS(double, double)
#undef WL_TOKEN_READ_AS

bool cWLTokenSerialRecordIO_Text::Read(cJXString& value)
{
    std::string text;
    if (!GetToken(text, ','))
        return false;
    value.FromChar(text.data(), uint32(text.size()));
    return true;
}

bool cWLTokenSerialRecordIO_Text::Read(cHBPersistResourceKey& value)
{
    return Read(value.type) && Read(value.group) && Read(value.instance);
}

bool cWLTokenSerialRecordIO_Text::WriteText(std::string_view text)
{
    return text.empty() || mRecord.SetFieldVoid(text.data(), uint32(text.size()));
}

bool cWLTokenSerialRecordIO_Text::IsReadableName(std::string_view name)
{
    // A "[" would end the name early; a ";" would hide the definition in a comment.
    return name.find_first_of("[;") == std::string_view::npos;
}

bool cWLTokenSerialRecordIO_Text::IsReadableText(std::string_view text)
{
    // The reader ends an element at ",", drops comments, turns line ends and
    // tabs into blanks and trims blanks at both ends.
    if (text.find_first_of(",;\r\n\t") != std::string_view::npos)
        return false;
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

template <typename... T> bool cWLTokenSerialRecordIO_Text::WriteFormatted(const char* format, T... values)
{
    char text[kNumberText];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return length > 0 && size_t(length) < sizeof text && WriteText({text, size_t(length)});
}

bool cWLTokenSerialRecordIO_Text::WriteTokenDef(const cJXString& name, const cHBPersistTokenDef& def)
{
    // The ID prints signed: IDs above 0x7FFFFFFF appear negative and read back the same.
    const std::string_view nameText(name.Data(), name.Strlen());
    return IsReadableName(nameText) && WriteText("\r\n") && WriteText(nameText) &&
           WriteFormatted("[ %d, %d, %d ]= ", int32(def.id), int(def.kind), int(def.count));
}

bool cWLTokenSerialRecordIO_Text::Write(const uint8& value)
{
    return WriteFormatted("%u, ", unsigned(value));
}

bool cWLTokenSerialRecordIO_Text::Write(const int8& value)
{
    return WriteFormatted("%d, ", int(value));
}

bool cWLTokenSerialRecordIO_Text::Write(const uint16& value)
{
    return WriteFormatted("%u, ", unsigned(value));
}

bool cWLTokenSerialRecordIO_Text::Write(const int16& value)
{
    return WriteFormatted("%d, ", int(value));
}

bool cWLTokenSerialRecordIO_Text::Write(const uint32& value)
{
    return WriteFormatted("%u, ", value);
}

bool cWLTokenSerialRecordIO_Text::Write(const int32& value)
{
    return WriteFormatted("%d, ", value);
}

bool cWLTokenSerialRecordIO_Text::Write(const uint64& value)
{
    return WriteFormatted("%" PRIu64 ", ", value);
}

bool cWLTokenSerialRecordIO_Text::Write(const int64& value)
{
    return WriteFormatted("%" PRId64 ", ", value);
}

bool cWLTokenSerialRecordIO_Text::Write(const float& value)
{
    // Enough digits that the reader gets the same value back.
    return WriteFormatted("%.9g, ", double(value));
}

bool cWLTokenSerialRecordIO_Text::Write(const double& value)
{
    return WriteFormatted("%.17g, ", value);
}

bool cWLTokenSerialRecordIO_Text::Write(const cJXString& value)
{
    const std::string_view text(value.Data(), value.Strlen());
    return IsReadableText(text) && WriteText(text) && WriteText(", ");
}

bool cWLTokenSerialRecordIO_Text::Write(const cHBPersistResourceKey& value)
{
    return Write(value.type) && Write(value.group) && Write(value.instance);
}
