#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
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

// The generated data folder written afresh beside the build, under a name of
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
          mbWritten(WriteFolder(mFolder, mFailure))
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

    // The folder as the writers write it, under parent. Writing it costs a
    // sanitized process a couple of seconds, and every test of the program
    // gets the same bytes: the first test of a process writes it, before any
    // framework is installed (the writers use their own services), and each
    // test copies that.
    static bool WriteFolder(const std::string& parent, std::string& failure)
    {
        const cWrittenOnce& written = WrittenOnce();
        std::error_code error;
        std::filesystem::remove_all(parent, error);
        if (!written.mbWritten)
            return failure = written.mFailure, false;
        std::filesystem::create_directories(parent, error);
        std::filesystem::copy(std::filesystem::path(written.mFolder) / GameDataFolder::kFolderName,
                              std::filesystem::path(parent) / GameDataFolder::kFolderName,
                              std::filesystem::copy_options::recursive, error);
        if (error)
            return failure = "the data folder could not be copied: " + error.message(), false;
        return true;
    }

    // The process's own written folder, gone when the process ends.
    struct cWrittenOnce
    {
        cWrittenOnce() : mFolder(kWrittenDataFolder + std::string("-once-") + std::to_string(getpid()))
        {
            std::error_code error;
            std::filesystem::remove_all(mFolder, error);
            std::filesystem::create_directories(mFolder, error);
            mbWritten = GameDataFolder::Write(mFolder, mFailure);
        }
        ~cWrittenOnce()
        {
            std::error_code error;
            std::filesystem::remove_all(mFolder, error);
        }
        const std::string mFolder;
        std::string mFailure;
        bool mbWritten = false;
    };
    static const cWrittenOnce& WrittenOnce()
    {
        static const cWrittenOnce sWritten;
        return sWritten;
    }

    std::string mFailure;
    const std::string mFolder;
    const bool mbWritten;
    TestFramework mRunning;
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> mPackages;
    bool mbOpen = false;
};
