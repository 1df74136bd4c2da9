#pragma once
#include "VQMLib/Windows/cWLString.h"

// A tutorial text: a text resource named by a script value such as
// "text@0x0000002A" or "text@42".
class cTutorialString : public cWLString
{
public:
    static constexpr uint32 kTextType = 0x2026960B;
    static constexpr uint32 kTextGroup = 0xCA554B03;
    // Tried in this order; a value matching none names instance 0.
    static constexpr const char* kTutorialResKeyStringFormat1 = "text@0x%08x";
    static constexpr const char* kTutorialResKeyStringFormat2 = "text@%08x";
    static constexpr const char* kTutorialResKeyStringFormat3 = "text@%u";
    static constexpr const char* kTutorialResKeyStringFormat4 = "text@%i";

    using cWLString::operator=;

    // The key from the script value.
    void FromScriptText(const char* text);
    // The same; the length is not needed.
    void FromScriptText(const char* text, int length);
    // The instance a script value names.
    static uint32 InstanceFromScriptText(const char* text);
};
