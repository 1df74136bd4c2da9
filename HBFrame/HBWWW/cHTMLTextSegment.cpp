#include "HBFrame/HBWWW/cHTMLTextSegment.h"

#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"

#include <cstdlib>
#include <string_view>

namespace
{
constexpr uint32 kHTMLLastCodePoint = 0x10FFFF;
constexpr uint32 kHTMLFirstSurrogate = 0xD800;
constexpr uint32 kHTMLLastSurrogate = 0xDFFF;

// "#233" or "#xE9": the page's character, one Latin-1 byte of it. Nothing
// that is no character, and no NUL, gets into the text.
cJXString NumericReference(std::string_view name)
{
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string digits(name.substr(hex ? 2 : 1));
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    const bool character = value != 0 && value <= kHTMLLastCodePoint &&
                           (value < kHTMLFirstSurrogate || value > kHTMLLastSurrogate);
    const uint8 latin1 = uint8(value);
    if (!character || latin1 == 0)
        return cJXString(cHTMLDocument::kUnknownEscape);
    return cHTMLDocument::Latin1Character(latin1);
}
} // namespace

cHTMLTextSegment::cHTMLTextSegment(cHTMLDocument* document, const cJXString& text,
                                   const tFontAttributes& font, tOutputStyle style)
    : cHTMLInlineElement(kHTMLObjectTextSegment), msText(DecodeReferences(document, text)), mFont(font),
      mnColor(font.mnColor), mStyle(style)
{
    // Waits for: inline flow (white space, the font of the run) (`tRenderAreaInfo`)
}

cJXString cHTMLTextSegment::DecodeReferences(cHTMLDocument* document, const cJXString& text)
{
    cJXString decoded;
    std::string_view rest = HTMLView(text);
    for (size_t amp = rest.find('&'); amp != std::string_view::npos; amp = rest.find('&'))
    {
        const size_t semicolon = rest.find(';', amp);
        if (semicolon == std::string_view::npos)
            break;
        decoded.Append(rest.data(), uint32(amp));
        const std::string_view name = rest.substr(amp + 1, semicolon - amp - 1);
        if (!name.empty() && name.front() == '#')
            decoded.Append(NumericReference(name));
        else if (document)
            decoded.Append(document->GetStringForEscape(cJXString(std::string(name).c_str())));
        else
            decoded.Append(cHTMLDocument::kUnknownEscape, 1);
        rest.remove_prefix(semicolon + 1);
    }
    decoded.Append(rest.data(), uint32(rest.size()));
    return decoded;
}

void cHTMLTextSegment::SetLinkColor(uint32 colour)
{
    if (mFont.mbLinkText)
        mnColor = colour;
}

bool cHTMLTextSegment::CalculateWidthThatFitsInLine(int32, int32& width, bool)
{
    width = 0;
    return false;
}
