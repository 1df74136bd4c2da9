#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>

class cIHBWin;
class cJXString;

// The steps the family writers share: each appends one attribute, or
// nothing when the window holds nothing to write.

// A word for each code; a null entry, or a code past the table, has none.
using tCodeWords = std::span<const char* const>;

// "autofit" when the tag that made the window had it.
void WriteAutoFit(cIHBWin* window, cJXString& text);
// The font of slot n, by name.
void WriteSlotFont(cIHBWin* window, cJXString& text, const char* keyword, uint32 slot);
// The image key of slot n.
void WriteSlotImage(cIHBWin* window, cJXString& text, const char* keyword, uint32 slot);
// The group and instance of a resource-key parameter, whatever they are.
void WriteResourceImage(cIHBWin* window, cJXString& text, const char* keyword, uint32 parameter);
// A font ID the control reports itself, when the getter gives one and it
// has a name to write.
void WriteFontID(cJXString& text, const char* keyword, bool (*get)(void*, uint32&), void* control);
template <class tGetter> void WriteFontID(cJXString& text, const char* keyword, tGetter get)
{
    WriteFontID(
        text, keyword, [](void* getter, uint32& id) { return (*static_cast<tGetter*>(getter))(id); }, &get);
}
// The word of the code, when it has one.
void WriteCodeWord(cJXString& text, const char* keyword, int64 code, tCodeWords words);
// One of two words by a flag.
void WriteFlagWord(cJXString& text, const char* keyword, bool set, const char* whenSet,
                   const char* whenClear);
// A native colour, when the getter gives one.
void WriteNativeColorIf(cJXString& text, const char* keyword, bool (*get)(void*, uint32&), void* control);
template <class tGetter> void WriteNativeColorIf(cJXString& text, const char* keyword, tGetter get)
{
    WriteNativeColorIf(
        text, keyword, [](void* getter, uint32& c) { return (*static_cast<tGetter*>(getter))(c); }, &get);
}
// A group-and-instance array parameter as a key, unless both are 0.
void WriteGroupInstanceKey(cIHBWin* window, cJXString& text, const char* keyword, uint32 parameter);
