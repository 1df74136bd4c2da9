#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBWWWSystemURLHandler;
class cJXString;

// The web system: HTML pages, their links and the network cache. Declared
// for the application's start-up, which finds it by class ID when the web
// library provides it.
class cIHBWWWSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x449B1912;
    static constexpr uint32 kClassID = 0x849B190A;
    static constexpr uint32 kServiceID = 0x449B1939;

    virtual bool Init() = 0;
    virtual bool SetCacheDirectory(const cJXString& folder) = 0;
    virtual void SetCacheUsage(bool use) = 0;
    virtual void SetCookieUsage(bool use) = 0;
    virtual bool PostInit() = 0;
    virtual bool AddURLHandler(cIHBWWWSystemURLHandler* handler) = 0;

protected:
    ~cIHBWWWSystem() override = default;
};
