#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;

// The system service that runs script files, such as the test scripts named
// on the command line, in its own interpreter.
class cIHBLuaScriptServer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4BD10129;
    static constexpr uint32 kServiceID = 0x4BD10133;

    // Runs the file at path; the chunk receives the argument text as its
    // one argument ("..."). False when the file cannot be loaded or the
    // script fails; the interpreter's error reporter hears why.
    virtual bool RunScriptFile(const cIHBString& path, const cIHBString& arguments) = 0;

protected:
    ~cIHBLuaScriptServer() override = default;
};
