#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A text file a benchmark reads, written into a temporary folder of its own
// when made and removed with the folder when it goes.
class cBenchTextFile
{
public:
    // tag names the folder; write fills the file.
    template <class tWrite> cBenchTextFile(const char* tag, const char* name, tWrite write)
    {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/qm-bench-" + tag + "-XXXXXX";
        if (!::mkdtemp(folder.data()))
            std::abort();
        mFolder = folder;
        mPath = folder + "/" + name;
        std::ofstream out(mPath);
        write(out);
    }
    ~cBenchTextFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    cBenchTextFile(const cBenchTextFile&) = delete;
    cBenchTextFile& operator=(const cBenchTextFile&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
};
