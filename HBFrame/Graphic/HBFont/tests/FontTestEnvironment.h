#pragma once
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"

// A graphics system whose screen is 8888: native colours are 0x00RRGGBB.
class cFontTestGraphicSystem : public cTestGraphicSystem
{
public:
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override
    {
        return uint32(red) << 16 | uint32(green) << 8 | blue;
    }
    bool ConvertRGBValueToNative(uint32& out, uint8 red, uint8 green, uint8 blue) override
    {
        out = ConvertRGBValueToNative(red, green, blue);
        return true;
    }
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) override
    {
        red = uint8(color >> 16);
        green = uint8(color >> 8);
        blue = uint8(color);
        return true;
    }
};

// A framework with the graphics system above, a draw system and a class
// registry that makes the font library's and the drawing library's classes,
// and a language manager.
class FontTestEnvironment
{
public:
    FontTestEnvironment();
    ~FontTestEnvironment();

    cHBDrawSystem* DrawSystem() { return mDrawSystem; }
    // Makes the language available and current.
    void SetLanguage(uint32 language);

private:
    TestFramework mFramework;
    cJXAutoRefCount<cFontTestGraphicSystem> mGraphics{new cFontTestGraphicSystem};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
};
