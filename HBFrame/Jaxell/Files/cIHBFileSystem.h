#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Where the application, its data and its plug-ins live. Every folder text is
// UTF-8 and ends with '/'; the returned texts stay valid until set again.
class cIHBFileSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE0203660;
    static constexpr uint32 kServiceID = 0x2073215D;

    virtual const char* AppDrive() = 0;
    virtual const char* AppDirectory() = 0;
    virtual const char* AppName() = 0;
    virtual const char* AppExtension() = 0;
    virtual const char* DataDirectory() = 0;
    virtual const char* PlugInDirectory() = 0;
    virtual const char* CDAppDrive() = 0;
    virtual const char* CDAppDirectory() = 0;
    virtual const char* CDDataDirectory() = 0;
    virtual const char* CDPlugInDirectory() = 0;
    virtual bool FindCDDrive() = 0;
    virtual void UseCDIniFile(bool use) = 0;
    virtual void AllowRecursiveCDSearch(bool allow) = 0;
    virtual void SetExpectedCDName(const cIHBString& name) = 0;
    virtual void SetExpectedCDAppPath(const cIHBString& path) = 0;
    virtual bool SetDataDirectory(const cIHBString& path) = 0;
    virtual bool SetPluginDirectory(const cIHBString& path) = 0;
    virtual bool GetPluginDirectoryName(cIHBString& out) = 0;
    virtual void SetPluginDirectoryName(const cIHBString& name) = 0;
};
