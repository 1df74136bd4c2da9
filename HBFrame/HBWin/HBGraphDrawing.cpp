/*
 * Looks up a font by face name in the font system, giving null when that system is absent or
 * neither name yields a font.
 */
#include "HBFrame/HBWin/HBGraphDrawing.h"

#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cJXString.h"

namespace HBGraphDrawing
{
cIHBFont* AcquireFont(const char* face, const char* fallback, uint32 size)
{
    cIHBFontSys* fonts = JX::FO();
    if (!fonts)
        return nullptr;
    cIHBFont* font = fonts->FontAcquire(cJXString(face), 0, size, 0, true);
    // A null fallback means no second attempt.
    if (!font && fallback)
        font = fonts->FontAcquire(cJXString(fallback), 0, size, 0, true);
    return font;
}
} // namespace HBGraphDrawing
