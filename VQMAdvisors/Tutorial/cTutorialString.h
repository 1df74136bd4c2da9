#pragma once
#include "VQMLib/Windows/cWLString.h"

// A tutorial text: a text resource named by a script value such as
// "text@0x0000002A", "text@0000002a" or "text@42" (all three name 42).
class cTutorialString : public cWLString
{
public:
    static constexpr uint32 kTextType = 0x2026960B;
    static constexpr uint32 kTextGroup = 0xCA554B03;

    using cWLString::operator=;

    // The key from the script value.
    void FromScriptText(const char* text);
    // The same; the length is not needed.
    void FromScriptText(const char* text, int length);
    // The instance a script value names.
    static uint32 InstanceFromScriptText(const char* text);
};
