#include "VQM000App/cVQMApp.h"

// Opening, saving and closing cities is not in place yet: every request is
// refused and no city is ever current.

bool cVQMApp::RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>*)
{
    return false;
}

bool cVQMApp::RequestLoadCity()
{
    return false;
}

bool cVQMApp::RequestCloseCity(bool)
{
    return false;
}

bool cVQMApp::RequestSaveCity(bool, bool)
{
    return false;
}

bool cVQMApp::RequestQuit(bool, bool)
{
    return false;
}

bool cVQMApp::RequestQuitFromRegion(bool)
{
    return false;
}

bool cVQMApp::RequestGoToRegionView(bool)
{
    return false;
}

bool cVQMApp::NewCity()
{
    return false;
}

bool cVQMApp::LoadCity(const cJXString&, cJXAutoRefCount<cIVQMRegionalCity>*)
{
    return false;
}

bool cVQMApp::CloseCity()
{
    return false;
}

bool cVQMApp::SaveCity(bool)
{
    return false;
}

bool cVQMApp::SaveCity(const cJXString&, bool)
{
    return false;
}

bool cVQMApp::Quit()
{
    return false;
}

void cVQMApp::DoCityObliteration() {}

bool cVQMApp::DoMessage(cIHBWin*, cHBMessage&)
{
    return false;
}
