#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// A socket error as the framework numbers it, kept with the Windows Sockets
// style number it came from (the BSD error number plus 10000, or 11001 to
// 11004 for host look-ups).
class cJXSocketError
{
public:
    // Any number the table does not know.
    static constexpr int32 kUnknownError = 1;

    cJXSocketError() = default;
    virtual ~cJXSocketError() = default;

    // Keeps the platform code and its framework code; returns the latter.
    virtual int32 Init(int32 platformCode);
    virtual int32 GetErrorValue() const;
    // "Winsock error <platform code> <text>".
    virtual void GetErrorString(cJXString& text) const;

    int32 GetPlatformErrorValue() const { return mPlatformCode; }
    const char* GetErrorStringCStr() const;
    static int32 GetErrorFromPlatformSpecificError(int32 platformCode);

private:
    int32 mFrameworkCode = kUnknownError;
    int32 mPlatformCode = 0;
};
