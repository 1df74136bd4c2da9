#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// One temporary file per process, rewritten with each input, for readers
// that take a path. Removed when the process ends.
class cFuzzTempFile
{
public:
    cFuzzTempFile()
    {
        const char* folder = std::getenv("TMPDIR");
        mPath = std::string(folder && *folder ? folder : "/tmp") + "/qm_fuzz_XXXXXX";
        const int fd = mkstemp(mPath.data());
        if (fd < 0)
            std::abort();
        close(fd);
    }
    ~cFuzzTempFile() { unlink(mPath.c_str()); }
    cFuzzTempFile(const cFuzzTempFile&) = delete;
    cFuzzTempFile& operator=(const cFuzzTempFile&) = delete;

    const std::string& Write(const uint8_t* data, size_t size)
    {
        FILE* file = std::fopen(mPath.c_str(), "wb");
        if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
            std::abort();
        return mPath;
    }

private:
    std::string mPath;
};
