#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A temporary folder for the developer's reports, gone with the object, and
// pieces of a report written into a file of their own there.
class cQueryReportFolder
{
public:
    cQueryReportFolder()
    {
        char pattern[] = "/tmp/qm-query-report-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        mPath = pattern;
    }
    ~cQueryReportFolder()
    {
        VQMQueryReport::CloseReport();
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    cQueryReportFolder(const cQueryReportFolder&) = delete;
    cQueryReportFolder& operator=(const cQueryReportFolder&) = delete;

    const std::string& Path() const { return mPath; }

    // Writes the pieces into a report of their own and answers its text.
    template <class Write> std::string Written(Write write) const
    {
        const std::string path = mPath + "/piece.txt";
        EXPECT_TRUE(VQMQueryReport::OpenReport(cJXString(path.c_str())));
        write();
        VQMQueryReport::CloseReport();
        return Read(path);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string mPath;
};
