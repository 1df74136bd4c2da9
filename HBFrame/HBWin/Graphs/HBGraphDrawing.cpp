/*
 * Font helpers for the graphs: one acquires a font at a given size through the font system, the
 * other draws a glyph with a temporary colour.
 */
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace HBGraphDrawing
{
cIHBFont* AcquireFont(const char* face, const char* fallback, uint32 size)
{
    cIHBFontSys* fonts = JX::FO();
    if (!fonts)
        return nullptr;
    cIHBFont* font = fonts->FontAcquire(cJXString(face), 0, size, 0, true);
    // A null fallback means that only the first face is tried.
    if (!font && fallback)
        font = fonts->FontAcquire(cJXString(fallback), 0, size, 0, true);
    return font;
}

void DrawSymbolGlyph(cIHBFont* font, cIHBBuffer* buffer, int32 x, int32 y, char glyph, uint32 color)
{
    // Held in 64 bits so that x - width / 2 can't overflow before the clamp; a glyph 9 wide at x
    // 100 starts at 96.
    const int64 width = font->CharWidth(&glyph, 1);
    const int64 height = font->CharHeight(nullptr, 0);
    const bool coloured = color != cIHBGraph::kGraphNoColor;
    // The colour is state of the font object, so later text in this font would take on the glyph's
    // colour if it were not restored.
    const uint32 saved = font->GetFontColor();
    if (coloured)
        font->SetFontColor(color, cIHBGraph::kFontOwnColor);
    font->DrawTextLine(buffer, ClampToInt32(x - width / 2), ClampToInt32(y - height / 2), &glyph, 1,
                       cIHBGraph::kFontOwnColor, cIHBGraph::kFontOwnColor, nullptr, nullptr);
    if (coloured)
        font->SetFontColor(saved, cIHBGraph::kFontOwnColor);
}
} // namespace HBGraphDrawing
