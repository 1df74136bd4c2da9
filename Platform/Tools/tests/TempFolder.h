#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the temporary folder, removed with its contents.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-platform-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(mPath); }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
