#pragma once
#include "fuzz/FuzzRequire.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

// Works inside the folder for as long as it lives, so that paths a reader
// uses as given (drive-letter paths of the command language's includes)
// resolve there too.
class cFuzzInsideFolder
{
public:
    explicit cFuzzInsideFolder(const std::string& folder)
        : mPrevious(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        FuzzRequire(mPrevious >= 0 && ::chdir(folder.c_str()) == 0);
    }
    ~cFuzzInsideFolder()
    {
        FuzzRequire(::fchdir(mPrevious) == 0);
        ::close(mPrevious);
    }
    cFuzzInsideFolder(const cFuzzInsideFolder&) = delete;
    cFuzzInsideFolder& operator=(const cFuzzInsideFolder&) = delete;

private:
    int mPrevious;
};
