#pragma once
#include "VQMLib/Windows/cWLString.h"

// An advice text bound to a text resource of the advice texts' group. The
// scripts name the resource as "text@" and its instance; anything else is
// plain text, bound to instance 0.
class cADVString : public cWLString
{
public:
    static constexpr uint32 kTextType = 0x2026960B;
    static constexpr uint32 kTextGroup = 0x6A231EA4;

    cADVString() = default;
    explicit cADVString(const char* text);
    cADVString(const cADVString& other) = default;
    ~cADVString() override = default;

    cADVString& operator=(const cADVString& other) = default;
    // The text only; the key stays.
    cIHBString& operator=(const cIHBString& other) override;

    // Only the key changes: the text stays until it is loaded or assigned.
    void init(const char* text, int unused = 0);
    void FromScriptText(const char* text);
    void FromScriptText(const char* text, uint32 length);

    // The instance a script text names; 0 when it names none. The digits
    // after "text@" are read as hexadecimal, "0x" or not.
    static uint32 InstanceOf(const char* text);
    uint32 GetInstance() const;
};
