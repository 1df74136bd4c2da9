#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Splits text into fields the way delimited records and command lines share:
// the text's outer blanks are dropped, a delimiter inside an odd number of
// double quotes is ordinary text, blanks behind a delimiter are skipped, and
// a field wrapped in double quotes loses them. The rules object answers
//   bool IsBlank(char), bool IsDelimiter(char) and bool TrimsFieldEnd()
// (whether a field's own trailing blanks are dropped).
namespace nJXFieldSplitter
{
struct Span
{
    const char* bytes;
    uint32 length;
};

// A field both starting and ending with a double quote loses its last byte,
// then its first when one is left (a lone quote becomes empty).
inline Span WithoutEnclosingQuotes(Span field)
{
    if (field.length == 0 || field.bytes[0] != '"' || field.bytes[field.length - 1] != '"')
        return field;
    --field.length;
    if (field.length > 0)
    {
        ++field.bytes;
        --field.length;
    }
    return field;
}

// Calls emit(Span) for at most maxFields fields; true when every byte of the
// text went into a field.
template <class Rules, class Emit>
bool Split(const char* text, uint32 length, uint32 maxFields, const Rules& rules, Emit&& emit)
{
    uint32 begin = 0;
    while (begin < length && rules.IsBlank(text[begin]))
        ++begin;
    uint32 end = length;
    while (end > begin && rules.IsBlank(text[end - 1]))
        --end;
    if (begin == end)
        return true;

    auto emitField = [&](uint32 from, uint32 to)
    {
        if (rules.TrimsFieldEnd())
        {
            while (to > from && rules.IsBlank(text[to - 1]))
                --to;
        }
        emit(WithoutEnclosingQuotes(Span{text + from, to - from}));
    };

    uint32 emitted = 0;
    uint32 fieldStart = begin;
    uint32 quotes = 0;
    uint32 i = begin;
    while (i < end && emitted < maxFields)
    {
        const char c = text[i];
        const bool delimiter = rules.IsDelimiter(c);
        if (!delimiter)
            quotes += c == '"';
        if (!delimiter || quotes % 2 != 0)
        {
            ++i;
            continue;
        }
        emitField(fieldStart, i);
        ++emitted;
        ++i;
        while (i < end && rules.IsBlank(text[i]))
            ++i;
        fieldStart = i;
        quotes = 0;
    }
    if (i < end)
        return false;
    if (fieldStart < end)
    {
        if (emitted == maxFields)
            return false;
        emitField(fieldStart, end);
    }
    return true;
}
} // namespace nJXFieldSplitter
