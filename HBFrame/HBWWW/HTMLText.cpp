#include "HBFrame/HBWWW/HTMLText.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"

#include <algorithm>

namespace
{
constexpr int32 kHTMLCodePageUTF8 = 8;

// pos held to the text, so a step starts inside it or at its end.
int ClampToText(const cJXString& text, int pos)
{
    return std::clamp(pos, 0, int(text.Strlen()));
}
} // namespace

bool HTMLIsSpace(const char* p, int remaining)
{
    if (remaining <= 0)
        return false;
    switch (*p)
    {
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case ' ':
        return true;
    default:
        return false;
    }
}

bool HTMLIsSpace(const cJXString& text, int pos)
{
    const int at = ClampToText(text, pos);
    return HTMLIsSpace(text.Data() + at, int(text.Strlen()) - at);
}

int HTMLAdvance(const cJXString& text, int pos)
{
    const int at = ClampToText(text, pos);
    const uint32 left = text.Strlen() - uint32(at);
    if (left == 0)
        return at;
    // The measure never reports more than is left, nor less than one byte.
    return at + int(std::max<uint32>(1, GetCharLength(text.Data() + at, left, kHTMLCodePageUTF8)));
}

int HTMLBackspace(const cJXString& text, int pos)
{
    const int at = ClampToText(text, pos);
    if (at == 0)
        return 0;
    const uint32 back =
        std::max<uint32>(1, GetPreviousCharLength(text.Data() + at, uint32(at), kHTMLCodePageUTF8));
    return at - int(std::min<uint32>(back, uint32(at)));
}
