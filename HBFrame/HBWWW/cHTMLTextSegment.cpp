#include "HBFrame/HBWWW/cHTMLTextSegment.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
constexpr uint32 kHTMLLastCodePoint = 0x10FFFF;
constexpr uint32 kHTMLFirstSurrogate = 0xD800;
constexpr uint32 kHTMLLastSurrogate = 0xDFFF;
// A forced fit widens its trial width by a pixel at a time; this far past
// the line's width it takes one character whatever its width, so a line
// that can never fit still ends.
constexpr int32 kForcedFitReach = 256;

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

cIHBFont* AcquireFace(cIHBFontSys& fonts, std::string_view face, const tFontAttributes& font)
{
    return fonts.FontAcquire(cJXString(std::string(face).c_str()), 0, font.mnSize, int(font.mnStyle), true);
}

int32 ToPixels(uint32 width)
{
    return int32(std::min<uint32>(width, uint32(INT32_MAX)));
}

// Lines are fitted on a window of the text after the position, widened
// while all of it fits: a line never needs more than its window shows, and
// a long word costs the lines it fills rather than all the text after them.
constexpr uint32 kFirstFitWindow = 16;

// The end of a window of about size bytes from start, never inside a
// character.
uint32 FitWindowEnd(const cJXString& text, uint32 start, uint32 size)
{
    const uint32 length = text.Strlen();
    if (size >= length - start)
        return length;
    uint32 end = start + size;
    while (end > start + 1 && (uint8(text.Data()[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// fit(bytes) measures the first bytes after start; the answer stands once
// it is less than the window or the window reaches the end.
template <class tFit> uint32 FitInWindows(const cJXString& text, uint32 start, tFit fit)
{
    for (uint32 size = kFirstFitWindow;; size = size > UINT32_MAX / 2 ? UINT32_MAX : size * 2)
    {
        const uint32 window = FitWindowEnd(text, start, size) - start;
        const uint32 fitted = std::min(fit(window), window);
        if (fitted < window || start + window == text.Strlen())
            return fitted;
    }
}
} // namespace

cHTMLTextSegment::cHTMLTextSegment(cHTMLDocument* document, const cJXString& text,
                                   const tFontAttributes& font, tOutputStyle style)
    : cHTMLInlineElement(kHTMLObjectTextSegment),
      msText(FixTextSegmentWhitespace(DecodeReferences(document, text), font.mbPreformatted)), mFont(font),
      mpFont(GetFont(document, font)), mnColor(font.mnColor), mStyle(style)
{
    if (!mpFont)
        return;
    mpFont->SetStyle(-1, false);
    mpFont->SetStyle(int(font.mnStyle), true);
}

cHTMLTextSegment::~cHTMLTextSegment()
{
    if (!mpFont)
        return;
    if (cIHBFontSys* fonts = JX::FO())
        fonts->FontRelease(mpFont);
    else
        mpFont->Release();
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

cJXString cHTMLTextSegment::FixTextSegmentWhitespace(const cJXString& text, bool preformatted)
{
    const std::string_view view = HTMLView(text);
    std::string fixed;
    fixed.reserve(view.size());
    if (preformatted)
    {
        for (size_t i = 0; i < view.size(); ++i)
        {
            if (view[i] != '\r')
                fixed += view[i];
            else if (i + 1 >= view.size() || view[i + 1] != '\n')
                fixed += '\n';
        }
    }
    else
    {
        const int length = int(view.size());
        for (int pos = 0; pos < length;)
        {
            if (!HTMLIsSpace(text, pos))
            {
                const int next = HTMLAdvance(text, pos);
                fixed.append(view.substr(size_t(pos), size_t(next - pos)));
                pos = next;
                continue;
            }
            fixed += ' ';
            while (pos < length && HTMLIsSpace(text, pos))
                ++pos;
        }
    }
    cJXString result;
    result.Append(fixed.data(), uint32(fixed.size()));
    return result;
}

cIHBFont* cHTMLTextSegment::GetFont(cHTMLDocument* document, const tFontAttributes& font)
{
    cIHBFontSys* fonts = JX::FO();
    if (!fonts)
        return nullptr;
    const std::string_view faces = HTMLView(font.msFace);
    if (!faces.empty())
    {
        for (size_t start = 0; start <= faces.size();)
        {
            const size_t comma = std::min(faces.find(',', start), faces.size());
            if (cIHBFont* found = AcquireFace(*fonts, faces.substr(start, comma - start), font))
                return found;
            start = comma + 1;
        }
    }
    else if (document &&
             (font.mnKind & (tFontAttributes::kKindProportional | tFontAttributes::kKindFixedWidth)))
    {
        cJXString face;
        uint32 size = 0;
        if (font.mnKind & tFontAttributes::kKindProportional)
            document->GetDefaultVariableWidthFontInfo(face, size);
        else
            document->GetDefaultFixedWidthFontInfo(face, size);
        return AcquireFace(*fonts, HTMLView(face), font);
    }
    return fonts->FontAcquire(cJXString(), int(font.mnKind), font.mnSize, int(font.mnStyle), true);
}

void cHTMLTextSegment::SetLinkColor(uint32 colour)
{
    if (mFont.mbLinkText)
        mnColor = colour;
}

bool cHTMLTextSegment::Layout(cHTMLDrawContext& context)
{
    mRenderAreas.clear();
    mnPosition = 0;
    mnChunkLength = 0;
    ClearDrawRect();
    SetPlaced(false);
    context.AttachInlineElement(this);
    return true;
}

bool cHTMLTextSegment::Draw(cHTMLDrawContext& context)
{
    if (!IsPlaced())
        Layout(context);
    if (!mpFont || !context.mpBuffer)
        return true;
    for (const tRenderAreaInfo& piece : mRenderAreas)
    {
        int32 x = 0, y = 0;
        context.DocumentPtToScreenPt(piece.mRect.left, piece.mRect.top, x, y);
        uint32 length = piece.mnLength;
        // A preformatted line's own line feed is no glyph.
        if (mFont.mbPreformatted && length > 0 && msText.Data()[piece.mnStart + length - 1] == '\n')
            --length;
        mpFont->DrawTextLine(context.mpBuffer, x, y, msText.Data() + piece.mnStart, length, mnColor,
                             kFontColorUnset, &context.mrPaintArea, nullptr);
    }
    return true;
}

void cHTMLTextSegment::GetHeight(int32& ascent, int32& height)
{
    ascent = height = 0;
    if (!mpFont)
        return;
    height = std::max(mpFont->GetLineHeight(), mpFont->CharHeight(nullptr, 0));
    ascent = std::min(height, mpFont->GetSizeAboveBaseline());
}

bool cHTMLTextSegment::SkipWhiteSpaces()
{
    if (mFont.mbPreformatted)
        return false;
    const uint32 length = msText.Strlen();
    while (mnPosition < length && msText.Data()[mnPosition] == ' ')
        ++mnPosition;
    if (mnPosition < length)
        return false;
    SetPlaced(true);
    return true;
}

uint32 cHTMLTextSegment::FitWords(int32 width, int32& used)
{
    used = 0;
    const uint32 room = uint32(std::max(width, 0));
    const uint32 chunk = FitInWindows(msText, mnPosition,
                                      [&](uint32 window) {
                                          return mpFont->CalculateWordsToFitInWidth(
                                              Rest(), window, room, nullptr, cIHBFont::kWrapWholeWords);
                                      });
    if (chunk > 0)
        used = std::min(ToPixels(mpFont->GetStringWidth(Rest(), chunk)), std::max(width, 0));
    return chunk;
}

uint32 cHTMLTextSegment::FitForced(int32 width, int32& used)
{
    const int32 limit = std::max(width, 0) + kForcedFitReach;
    for (int32 trial = std::max(width, 0); trial <= limit; ++trial)
    {
        if (uint32 chunk = FitWords(trial, used))
            return chunk;
        uint32 charsWidth = 0;
        if (uint32 chunk = FitInWindows(
                msText, mnPosition,
                [&](uint32 window)
                { return mpFont->CalculateCharsToFitInWidth(Rest(), window, uint32(trial), &charsWidth); }))
        {
            used = std::min(ToPixels(charsWidth), trial);
            return std::min(chunk, Remaining());
        }
    }
    const uint32 chunk = uint32(HTMLAdvance(msText, int(mnPosition))) - mnPosition;
    used = ToPixels(mpFont->GetStringWidth(Rest(), chunk));
    return chunk;
}

bool cHTMLTextSegment::CalculateWidthThatFitsInLine(int32 available, int32& width, bool force)
{
    width = 0;
    mnChunkLength = 0;
    const uint32 rest = Remaining();
    if (!mpFont || rest == 0)
        return false;
    if (mFont.mbPreformatted)
    {
        const std::string_view view(Rest(), rest);
        const size_t feed = view.find('\n');
        mnChunkLength = feed == std::string_view::npos ? rest : uint32(feed + 1);
        width = std::max(available, 0);
        return rest > mnChunkLength;
    }
    mnChunkLength = FitWords(available, width);
    if (mnChunkLength == 0 && force)
        mnChunkLength = FitForced(available, width);
    return rest > mnChunkLength;
}

uint32 cHTMLTextSegment::VisibleLength() const
{
    int end = int(mnPosition + mnChunkLength);
    const int start = int(mnPosition);
    while (end > start)
    {
        const char last = msText.Data()[end - 1];
        if (last != ' ' && !(mFont.mbPreformatted && last == '\n'))
            break;
        end = std::max(HTMLBackspace(msText, end), start);
    }
    return uint32(end - start);
}

bool cHTMLTextSegment::RenderOneLine(cHTMLDrawContext& context)
{
    if (!mpFont)
    {
        SetPlaced(true);
        return true;
    }
    // Not measured for this line: it waits for the next one.
    if (mnChunkLength == 0)
        return mnPosition >= msText.Strlen();
    const uint32 visible = VisibleLength();
    const int32 visibleWidth = ToPixels(mpFont->GetStringWidth(Rest(), visible));
    const int32 fullWidth =
        visible == mnChunkLength ? visibleWidth : ToPixels(mpFont->GetStringWidth(Rest(), mnChunkLength));
    const int32 left = context.mnCurrentDrawX;
    const int32 top = context.mnCurrentDrawY + context.mnLineAscent - mpFont->GetSizeAboveBaseline();
    const cJXRect screen{left, top, left + visibleWidth, context.mnCurrentDrawY + context.mnLineHeight};
    context.mnCurrentDrawX += fullWidth;
    cJXRect document;
    context.ScreenRectToDocumentRect(screen, document);
    AddDrawRect(document);
    mRenderAreas.push_back({document, mnPosition, mnChunkLength});
    mnPosition += mnChunkLength;
    mnChunkLength = 0;
    if (mnPosition < msText.Strlen())
        return false;
    SetPlaced(true);
    return true;
}
