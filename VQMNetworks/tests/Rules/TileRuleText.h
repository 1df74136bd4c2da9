#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Text as a file object over a temporary file, removed when this goes.
class cTextFile
{
public:
    explicit cTextFile(const std::string& text)
    {
        mPath = testing::TempDir() + "qm_text_XXXXXX";
        const int fd = mkstemp(mPath.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
        close(fd);
        mFile = new cJXFile(cJXString(mPath.c_str()));
    }
    ~cTextFile()
    {
        mFile = nullptr;
        unlink(mPath.c_str());
    }
    cTextFile(const cTextFile&) = delete;
    cTextFile& operator=(const cTextFile&) = delete;

    cIHBFile* Get() { return mFile; }

private:
    std::string mPath;
    cJXAutoRefCount<cIHBFile> mFile;
};

// Straights, dead ends, bends, junctions, crossings and lone pieces, in
// every turn.
inline const std::string kEveryShapeTileRules = "#Transmogrify\n"
                                                "1,2,0,2,0\n3,0,0x100,0,0\n"
                                                "1,0,0,2,0\n3,0,0x200,0,0\n"
                                                "1,2,2,0,0\n3,0,0x300,0,0\n"
                                                "1,2,2,2,0\n3,0,0x400,0,0\n"
                                                "1,2,2,2,2\n3,0,0x500,0,0\n"
                                                "1,0,0,0,0\n3,0,0x600,0,0\n";

// Loads rule text into the evaluator as one resource would be.
inline bool AddRuleText(cVQMTileEvaluator& evaluator, const std::string& text)
{
    cTextFile file(text);
    return evaluator.AddRulesFromFile(file.Get());
}
