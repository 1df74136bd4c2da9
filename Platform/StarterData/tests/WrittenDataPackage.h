#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/OnceWrittenDataFolder.h"
#include "Platform/StarterData/tests/StarterDataTestFolders.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// A copy of the generated data folder beside the build, under a name of
// the test's own and its process's (ctest runs a suite's tests side by side),
// with some of its packages open in a running framework's resource manager
// until the end of the scope, when the folder goes.
class cWrittenDataPackage
{
public:
    cWrittenDataPackage(const std::string& folderSuffix, const char* packageName)
        : cWrittenDataPackage(folderSuffix, std::vector<const char*>{packageName})
    {
    }
    cWrittenDataPackage(const std::string& folderSuffix, const std::vector<const char*>& packageNames)
        : mFolder(kWrittenDataFolder + folderSuffix + "-" + std::to_string(getpid())),
          mbWritten(cOnceWrittenDataFolder::CopyInto(mFolder, mFailure))
    {
        if (!mbWritten || !mRunning.Start(mManager))
            return;
        mbOpen = true;
        for (const char* name : packageNames)
            mbOpen = mbOpen && OpenPackage(name);
    }
    ~cWrittenDataPackage()
    {
        for (const cJXAutoRefCount<cHBDBSegmentPackedFile>& package : mPackages)
        {
            mManager->UnregisterDBSegment(*package);
            package->Close();
            package->Shutdown();
        }
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }
    cWrittenDataPackage(const cWrittenDataPackage&) = delete;
    cWrittenDataPackage& operator=(const cWrittenDataPackage&) = delete;

    // Opens every package the folder holds, in its subfolders too, beside
    // those already open; false, with the failure kept, when one does not.
    bool OpenAllPackages()
    {
        const std::filesystem::path folder = std::filesystem::path(mFolder) / GameDataFolder::kFolderName;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".dat")
                mbOpen = mbOpen && OpenPackage(entry.path().lexically_relative(folder).c_str());
        return mbOpen && !error;
    }
    bool IsOpen() const { return mbOpen; }
    // The written data folder itself.
    std::filesystem::path FolderPath() const
    {
        return std::filesystem::path(mFolder) / GameDataFolder::kFolderName;
    }
    const std::string& Failure() const { return mFailure; }
    cHBPersistResourceManager* Manager() const { return mManager; }
    // Reads the packages' exemplars through the game's exemplar factory;
    // false when the factory cannot be registered.
    bool ReadExemplars()
    {
        return mManager->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
            cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
    }
    // Reads the packages' scripts as whole binary resources, as the game's
    // interpreters load them; false when the factory cannot be registered.
    bool ReadScripts()
    {
        return mManager->RegisterObjectFactory(
            cHBPersistBinaryResourceFactory::kCLSID, KZLuaHelp::kScriptResourceType,
            cJXAutoRefCount<cHBPersistBinaryResourceFactory>(new cHBPersistBinaryResourceFactory));
    }
    // Starts a further service in the running framework, such as what the
    // resources read from the packages need; false when it does not start.
    bool Start(cIHBSystemService* service) { return mRunning.Start(service); }
    // Exemplars and models read from the packages, the models' materials
    // through a running material manager; false when it does not start.
    bool ReadExemplarsAndModels()
    {
        ReadExemplars();
        mManager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, GameDataFolder::kModelType,
                                        cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
        return Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager));
    }

private:
    bool OpenPackage(const char* name)
    {
        const std::filesystem::path path =
            std::filesystem::path(mFolder) / GameDataFolder::kFolderName / name;
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        if (!package->Init() || !package->SetPath(cJXString(path.c_str())) || !package->Open(true, false))
        {
            package->Shutdown();
            mFailure = "cannot open " + path.string();
            return false;
        }
        mManager->RegisterDBSegment(*package);
        mPackages.push_back(package);
        return true;
    }

    std::string mFailure;
    const std::string mFolder;
    const bool mbWritten;
    TestFramework mRunning;
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> mPackages;
    bool mbOpen = false;
};
