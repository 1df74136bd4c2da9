/*
 * Answers the application's questions about where its folders and settings files are, at present
 * always with false. A caller has to test the result before using the string, because the string
 * may still hold text from an earlier use.
 */
#include "VQM000App/cVQMApp.h"

// The folders and settings file names are not fixed yet: every getter
// reports failure and leaves the text as it was.

bool cVQMApp::GetAppDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetCDAppDirectory(cIHBString&)
{
    return false;
}

// The number passed along has no influence on the answer, here or in GetCDDataDirectory.
bool cVQMApp::GetDataDirectory(cIHBString&, int)
{
    return false;
}

bool cVQMApp::GetCDDataDirectory(cIHBString&, int)
{
    return false;
}

bool cVQMApp::GetPluginDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetCDPluginDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetSkuSpecificDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetUserDataDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetUserPluginDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetRegionsDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetMyZellDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetAlbumDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetHTTPCacheDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetTempDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetExceptionReportsDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetTestScriptDirectory(cIHBString&)
{
    return false;
}

bool cVQMApp::GetAppIniFileName(cIHBString&)
{
    return false;
}

bool cVQMApp::GetAppIniFilePath(cIHBString&)
{
    return false;
}

bool cVQMApp::GetAppPreferencesFileName(cIHBString&)
{
    return false;
}

bool cVQMApp::GetAppPreferencesFilePath(cIHBString&)
{
    return false;
}

// Returns nothing, so unlike the getters it gives the caller no sign that no uploader was started.
void cVQMApp::LaunchExceptionReportUploader() {}
