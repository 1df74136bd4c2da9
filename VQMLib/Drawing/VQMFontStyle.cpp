#include "VQMLib/Drawing/VQMFontStyle.h"

#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQMLib/Drawing/cVQMFontStyleSpecification.h"

cIHBFont* CreateFontStyleFromSpecification(const cJXString& specification, uint32& colour)
{
    cIHBFontSys* fontSystem = JX::FO();
    if (!fontSystem)
        return nullptr;
    const cVQMFontStyleSpecification style(specification);
    colour = style.mColour;
    cIHBFont* font = fontSystem->FontAcquire(style.mFace, 0, style.mSize, style.mStyle, true);
    // The settings belong to the controls; without their manager the font
    // keeps its style bits only.
    if (font && JX::WCM())
        style.ApplySettings(*font);
    return font;
}
