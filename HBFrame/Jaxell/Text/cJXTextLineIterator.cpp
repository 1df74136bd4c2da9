#include "HBFrame/Jaxell/Text/cJXTextLineIterator.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string_view>

namespace
{
bool IsTextLineBreak(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

bool cJXTextLineIterator::GetNextLine(const cJXString& text, uint32& start, uint32& length)
{
    const std::string_view bytes(text.Data(), text.Strlen());
    start += length;
    length = 0;
    if (start >= bytes.size())
        return false;
    uint32 end = start;
    while (end < bytes.size() && !IsTextLineBreak(bytes[end]))
        ++end;
    if (end < bytes.size())
    {
        const char found = bytes[end++];
        // The other break character right after belongs to the same ending.
        if (end < bytes.size() && IsTextLineBreak(bytes[end]) && bytes[end] != found)
            ++end;
    }
    length = end - start;
    return length != 0;
}

bool cJXTextLineIterator::GetNextLine(cJXString& out)
{
    if (!mpText || !GetNextLine(*mpText, mStart, mLength))
        return false;
    out = cJXString(*mpText, mStart, mLength);
    return true;
}
