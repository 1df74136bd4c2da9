#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the temporary folder, removed with its contents.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-platform-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(mPath); }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
