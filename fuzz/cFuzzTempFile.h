#pragma once
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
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
        FuzzWriteFile(mPath, data, size);
        return mPath;
    }

private:
    std::string mPath;
};
