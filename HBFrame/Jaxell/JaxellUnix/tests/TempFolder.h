/*
 * Provides a test fixture that owns a temporary folder, plus helpers that build paths in it and go
 * round the code under test by using standard streams and stat directly.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>

// Gives each test its own empty folder under the temporary folder and
// removes it with everything in it afterwards.
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-files-XXXXXX";
        // mkdtemp writes the folder's real name over the X's in place, so it needs the string's
        // own writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
    }

    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
        EXPECT_FALSE(error) << error.message();
    }

    // The folder's path, ending with '/'.
    const std::string& Folder() const { return mFolder; }
    std::string Path(std::string_view name) const { return mFolder + std::string(name); }
    cJXString JXPath(std::string_view name) const { return cJXString(Path(name).c_str()); }

    void WriteBytes(std::string_view name, std::string_view bytes) const
    {
        std::ofstream(Path(name), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::string ReadBytes(std::string_view name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        // A missing file gives an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static unsigned Permissions(const std::string& path)
    {
        struct stat info;
        // Failure gives ~0u, which no real mode can equal because modes are masked to 07777.
        return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : ~0u;
    }

private:
    std::string mFolder;
};
