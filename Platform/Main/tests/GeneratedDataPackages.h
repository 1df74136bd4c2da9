#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The generated data folder written afresh under a parent folder of a test's
// own, and some of its packages open in a resource manager until closed.
namespace GeneratedDataPackages
{
using tOpened = std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>>;

// To be called before any framework is installed: the writers bring their
// own services.
inline bool WriteFolder(const std::filesystem::path& parent, std::string& failure)
{
    std::error_code error;
    std::filesystem::remove_all(parent, error);
    std::filesystem::create_directories(parent, error);
    return GameDataFolder::Write(parent.string(), failure);
}

// Opens the named packages of the folder under parent and registers each
// with the manager; the path of the first that does not open, else empty.
inline std::string Open(cHBPersistResourceManager& manager, const std::filesystem::path& parent,
                        const std::vector<const char*>& names, tOpened& opened)
{
    for (const char* name : names)
    {
        const std::filesystem::path path = parent / GameDataFolder::kFolderName / name;
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        if (!(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false)))
            return path.string();
        manager.RegisterDBSegment(*package);
        opened.push_back(package);
    }
    return {};
}

inline void Close(cHBPersistResourceManager& manager, tOpened& opened)
{
    for (const cJXAutoRefCount<cHBDBSegmentPackedFile>& package : opened)
    {
        manager.UnregisterDBSegment(*package);
        package->Close();
    }
    opened.clear();
}
} // namespace GeneratedDataPackages
