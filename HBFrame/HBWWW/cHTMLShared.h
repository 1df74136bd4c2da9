#pragma once
#include "HBFrame/HBWWW/tLength.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"

// Turns attribute text into values: colours, lengths and pixel counts.
class cHTMLShared
{
public:
    // The alpha every parsed colour gets.
    static constexpr uint32 kOpaque = 0xFF000000;

    // Sets colour when the text is one of the sixteen colour names or six
    // hexadecimal digits, with or without "#"; otherwise leaves it.
    static void SetColor(const cJXString& text, cJXColor& colour);
    // The largest length a page may give: rectangles built from lengths
    // never overflow, and no blit is sized from a huge value.
    static constexpr uint32 kMaxPixels = 32767;

    // Pixels, or a percentage when the text ends in "%"; at most kMaxPixels.
    static void SetLength(const cJXString& text, tLength& length);
    // At most kMaxPixels; a negative number is 0.
    static void SetPixels(const cJXString& text, unsigned int& pixels);
    static uint32 ReadPixels(const char* text);
    // The text's first n bytes are prefix's first n (exactly, case and all).
    static bool StringLeftEquals(const cJXString& text, unsigned int n, const char* prefix);
    static bool StringLeftEquals(const cJXString& text, char c);
    // A colour attribute as the screen's native value, from opaque black
    // when the text is no colour; 0 without a graphics system.
    static uint32 NativeColor(const cJXString& text);
};
