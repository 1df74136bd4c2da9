// Arbitrary bytes through the HTML value readers (colours, lengths, pixel
// counts, prefixes), the UTF-8 steps forwards and back over the whole text,
// and the decoding of character references. No step may leave the text or
// stand still, and references never bring in a NUL.
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>

namespace fuzz_htmlvalues
{
namespace
{
void ReadValues(const cJXString& text)
{
    cJXColor colour(0x12345678);
    cHTMLShared::SetColor(text, colour);
    FuzzRequire(colour.value == 0x12345678 || (colour.value >> 24) == 0xFF);
    tLength length;
    cHTMLShared::SetLength(text, length);
    FuzzRequire(length.mUnit == tLength::kPixels || length.mUnit == tLength::kPercent);
    unsigned int pixels = 0;
    cHTMLShared::SetPixels(text, pixels);
    for (unsigned int n = 0; n < 4; ++n)
        cHTMLShared::StringLeftEquals(text, n, "#x4");
    cHTMLShared::StringLeftEquals(text, '#');
}

void Step(const cJXString& text)
{
    const int length = int(text.Strlen());
    int steps = 0;
    for (int pos = 0; pos < length; ++steps)
    {
        HTMLIsSpace(text, pos);
        const int next = HTMLAdvance(text, pos);
        FuzzRequire(next > pos && next <= length);
        pos = next;
    }
    for (int pos = length; pos > 0;)
    {
        const int previous = HTMLBackspace(text, pos);
        FuzzRequire(previous < pos && previous >= 0);
        pos = previous;
    }
    FuzzRequire(HTMLAdvance(text, length) == length);
    FuzzRequire(steps <= length);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data), uint32(size));
    ReadValues(text);
    Step(text);

    cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
    const cJXString decoded = cHTMLTextSegment::DecodeReferences(document, text);
    if (std::memchr(data, 0, size) == nullptr)
        FuzzRequire(std::memchr(decoded.Data(), 0, decoded.Strlen()) == nullptr);
    document->GetStringForEscape(text);
    return 0;
}
} // namespace fuzz_htmlvalues

QM_FUZZ_ENTRY(htmlvalues)
