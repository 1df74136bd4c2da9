#pragma once
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The file system service: where the application, its data and its plug-ins
// live. The application folder is the executable's folder; each folder is
// worked out on its first query and kept. The installation-disc folders stay
// empty, since no disc is ever found on this platform.
class cHBFileSystem : public cIHBFileSystem, public cJXSystemService
{
public:
    static constexpr int32 kServicePriority = 2000000;

    cHBFileSystem();
    ~cHBFileSystem() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    const char* AppDrive() override;
    const char* AppDirectory() override;
    const char* AppName() override;
    const char* AppExtension() override;
    // The application folder followed by "Quellmark 4 Data/" unless set; its
    // existence is not checked.
    const char* DataDirectory() override;
    // The data folder followed by "Plugins/" unless set.
    const char* PlugInDirectory() override;
    const char* CDAppDrive() override;
    const char* CDAppDirectory() override;
    const char* CDDataDirectory() override;
    const char* CDPlugInDirectory() override;
    bool FindCDDrive() override;
    void UseCDIniFile(bool use) override { mUseCDIniFile = use; }
    void AllowRecursiveCDSearch(bool allow) override { mAllowRecursiveCDSearch = allow; }
    void SetExpectedCDName(const cIHBString& name) override { mExpectedCDName = name; }
    void SetExpectedCDAppPath(const cIHBString& path) override { mExpectedCDAppPath = path; }
    // Stores the folder ('/' added when missing); true and kept only when it
    // exists, otherwise the next query works out the default again.
    bool SetDataDirectory(const cIHBString& path) override;
    bool SetPluginDirectory(const cIHBString& path) override;
    bool GetPluginDirectoryName(cIHBString& out) override;
    void SetPluginDirectoryName(const cIHBString& name) override { mPluginDirectoryName = name; }

    virtual bool GetAndSplitApplicationPath();
    // Locates the application on a found disc: from the disc's settings file
    // when asked, else by the expected name and path, else by searching.
    virtual bool ValidateCDPath();

private:
    const char* ApplicationPart(const cJXString& part);
    const char* CDFolder(const cJXString& folder);
    static bool StoreFolder(cJXString& field, const cIHBString& path);
    void MakeLocalFoldersKnown();
    bool ReadCDFoldersFromIniFile();
    bool CheckExpectedCDAppPath();
    bool SearchCDForApplication();

    bool mAppPathSplit = false;
    bool mDataDirectoryKnown = false;
    bool mPluginDirectoryKnown = false;
    cJXString mAppDrive;
    cJXString mAppDirectory;
    cJXString mAppName;
    cJXString mAppExtension;
    cJXString mDataDirectory;
    cJXString mPluginDirectory;
    cJXString mPluginDirectoryName = "Plugins";
    bool mCDFound = false;
    cJXString mCDDrive;
    cJXString mCDAppDirectory;
    cJXString mCDDataDirectory;
    cJXString mCDPluginDirectory;
    cJXString mExpectedCDName;
    cJXString mExpectedCDAppPath;
    bool mUseCDIniFile = false;
    bool mAllowRecursiveCDSearch = true;
};
