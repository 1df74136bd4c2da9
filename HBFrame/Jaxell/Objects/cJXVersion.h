#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// Facts about the running program and the machine. Nothing is kept: every
// query asks the platform anew, so any thread may ask. Each query degrades to
// a fixed answer rather than failing loudly.
class cJXVersion
{
public:
    virtual ~cJXVersion() = default;

    // The running executable's path; false when it cannot be found.
    bool GetModulePath(cJXString& path);
    // The application's display name; false, with name emptied, when it is
    // missing or longer than 255 bytes.
    bool GetModuleName(cJXString& name);
    // The application's short version text, under the same rules.
    bool GetModuleVersion(cJXString& version);
    // Module version numbers are not available: always 0xFFFFFFFF.
    uint32 GetModuleVersion(uint32 part);
    bool GetSystemVersion(cJXString& version);
    // The processor's maximum frequency in MHz; 0 when unknown.
    uint32 GetCPUSpeed();
    bool GetCPUName(cJXString& name);
    uint32 GetCPUFlags();
    // Physical and available memory in MiB, each rounded up to a multiple
    // of 4; 128 and 16 with false when the machine does not tell.
    bool GetSystemMemory(uint32& total, uint32& available);
    // The user's full name; without one the fallback's text, or "?", and false.
    bool GetUserNameA(cJXString& name, const cJXString* fallback);
    // The computer's name; without one the fallback's text, or the loopback
    // name, and false.
    bool GetHostName(cJXString& name, const cJXString* fallback);
};
