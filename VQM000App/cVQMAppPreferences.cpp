#include "VQM000App/cVQMApp.h"

// Reading, saving and applying the preferences record is not in place yet:
// these report failure and the record keeps its defaults.

bool cVQMApp::ReadPreferences()
{
    return false;
}

bool cVQMApp::SavePreferences()
{
    return false;
}

bool cVQMApp::ApplyVideoPreferences(const VQMVideoPreferences&)
{
    return false;
}

bool cVQMApp::GetAutoVideoPreferences(VQMVideoPreferences*)
{
    return false;
}

void cVQMApp::DoPreferencesChanged(bool) {}
