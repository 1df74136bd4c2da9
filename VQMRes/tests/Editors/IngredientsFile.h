#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// A settings file of the property catalog written to a temporary file and
// read into the catalog in place of whatever it held; the catalog is
// emptied again when it goes.
class cIngredientsFile
{
public:
    explicit cIngredientsFile(std::string_view text)
    {
        const char* base = std::getenv("TMPDIR");
        mPath = std::string(base && *base ? base : "/tmp") + "/qm-ingred-XXXXXX";
        const int descriptor = ::mkstemp(mPath.data());
        EXPECT_GE(descriptor, 0);
        if (descriptor >= 0)
            ::close(descriptor);
        std::ofstream(mPath, std::ios::binary).write(text.data(), std::streamsize(text.size()));
        cKZPropertyCatalog::Reset();
        cKZPropertyCatalog::processINI(cJXString(mPath.c_str()));
    }
    ~cIngredientsFile()
    {
        cKZPropertyCatalog::Reset();
        std::remove(mPath.c_str());
    }
    cIngredientsFile(const cIngredientsFile&) = delete;
    cIngredientsFile& operator=(const cIngredientsFile&) = delete;

private:
    std::string mPath;
};
