#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A command line as its whole text and as a list of arguments. A switch is
// an argument made of a lead character ('-', '/' or '\'), a name and
// optionally ':' and a value; names compare without regard to case.
class cIHBCmdLine : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA31E539C;

    virtual int32 argc() const = 0;
    // An index outside 0 to argc() - 1 gives an empty text.
    virtual const char* argv(int32 index) const = 0;
    virtual bool GetCommandLineText(cIHBString& out) const = 0;
    // The index of the first argument equal to (containing) s, or -1.
    virtual int32 Find(const cIHBString& s, bool caseSensitive) const = 0;
    virtual int32 FindSubString(const cIHBString& s, bool caseSensitive) const = 0;
    // -x followed directly by its value: only the dash leads this form.
    virtual bool IsSwitchPresent(char letter, cIHBString& value, bool stripQuotes) const = 0;
    virtual int32 GetIndexOfSwitch(char letter, int32 first) const = 0;
    // Present as a plain switch or with a value.
    virtual bool IsSwitchPresent(const cIHBString& name) const = 0;
    // -name:value with a value of at least one character.
    virtual bool IsSwitchPresent(const cIHBString& name, cIHBString& value, bool stripQuotes) const = 0;
    virtual int32 GetIndexOfSwitch(const cIHBString& name, int32 first) const = 0;
    virtual bool InsertArgument(const cIHBString& arg, int32 index) = 0;
    virtual bool EraseArgument(int32 index) = 0;

    ~cIHBCmdLine() override = default;
};
