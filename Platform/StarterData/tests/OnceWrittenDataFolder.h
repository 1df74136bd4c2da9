#pragma once
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/StarterDataTestFolders.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// The generated data folder as the writers write it, once for the test
// process: writing it costs a sanitized process a couple of seconds, and
// every test of the program gets the same bytes. The first test of a process
// that asks for it writes it, at the moment it would have written its own
// (before its framework is installed: the writers use the process's
// framework when there is one); each test gets a copy of its own.
class cOnceWrittenDataFolder
{
public:
    // A copy of the folder as parent/kFolderName, whatever parent held
    // before; false, with the reason in failure, when it could not be made.
    static bool CopyInto(const std::filesystem::path& parent, std::string& failure)
    {
        const cOnceWrittenDataFolder& written = Written();
        std::error_code error;
        std::filesystem::remove_all(parent, error);
        if (!written.mbWritten)
            return failure = written.mFailure, false;
        std::filesystem::create_directories(parent, error);
        std::filesystem::copy(written.mParent / GameDataFolder::kFolderName,
                              parent / GameDataFolder::kFolderName, std::filesystem::copy_options::recursive,
                              error);
        if (error)
            return failure = "the data folder could not be copied: " + error.message(), false;
        return true;
    }

    cOnceWrittenDataFolder(const cOnceWrittenDataFolder&) = delete;
    cOnceWrittenDataFolder& operator=(const cOnceWrittenDataFolder&) = delete;

private:
    // Under a name of the process's own: the program's shards run at once.
    cOnceWrittenDataFolder() : mParent(std::string(kWrittenDataFolder) + "-once-" + std::to_string(getpid()))
    {
        std::error_code error;
        std::filesystem::remove_all(mParent, error);
        std::filesystem::create_directories(mParent, error);
        mbWritten = GameDataFolder::Write(mParent.string(), mFailure);
    }
    ~cOnceWrittenDataFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(mParent, error);
    }

    static const cOnceWrittenDataFolder& Written()
    {
        static const cOnceWrittenDataFolder sWritten;
        return sWritten;
    }

    const std::filesystem::path mParent;
    std::string mFailure;
    bool mbWritten = false;
};
