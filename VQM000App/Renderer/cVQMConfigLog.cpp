/*
 * Writes the log through one reused text file; mbOpen follows the result of the last Open, and
 * Close does nothing while it is false.
 */
#include "VQM000App/Renderer/cVQMConfigLog.h"

bool cVQMConfigLog::Open(const cJXString& path)
{
    // Finishes a log still open before mFile gets another path.
    Close();
    mPath = path;
    mFile.SetPath(mPath);
    mbOpen = mFile.Open(cIHBFile::kAccessWrite, cIHBFile::kCreateAlways, 0);
    return mbOpen;
}

void cVQMConfigLog::Close()
{
    if (!mbOpen)
        return;
    mFile.Close();
    mbOpen = false;
}

void cVQMConfigLog::Heading(const char* title, const char* underline)
{
    Line("%s", title);
    Line("%s", underline);
}

void cVQMConfigLog::WriteLine()
{
    mFile.WriteLine(mLine.ToChar(), mLine.Strlen());
}
