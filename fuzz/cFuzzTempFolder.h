#pragma once
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// One temporary folder per process, for readers that take a folder and look
// for files by name inside it. Removed with everything in it when the
// process ends.
class cFuzzTempFolder
{
public:
    cFuzzTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern;
    }
    ~cFuzzTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    cFuzzTempFolder(const cFuzzTempFolder&) = delete;
    cFuzzTempFolder& operator=(const cFuzzTempFolder&) = delete;

    const std::string& Path() const { return mPath; }

    // Writes the input as the file at name (which may hold subfolders).
    void Write(const std::string& name, const uint8_t* data, size_t size) const
    {
        const std::filesystem::path file = std::filesystem::path(mPath) / name;
        std::filesystem::create_directories(file.parent_path());
        FuzzWriteFile(file.string(), data, size);
    }

private:
    std::string mPath;
};
