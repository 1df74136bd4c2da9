#include "VQM000App/cVQMApp.h"

// The start-up and shutdown sequence is not in place yet. Until it is, its
// steps report failure rather than pretend to have run; shutting down
// already gives the shutdown callbacks their call.

bool cVQMApp::Init()
{
    return false;
}

bool cVQMApp::Shutdown()
{
    RunShutdownCallbacks();
    return true;
}

bool cVQMApp::WindowSetup()
{
    return false;
}

bool cVQMApp::WindowShutdown()
{
    return false;
}

bool cVQMApp::PreFrameWorkInit()
{
    return false;
}

bool cVQMApp::PostFrameWorkInit()
{
    return false;
}

bool cVQMApp::PreFrameWorkShutdown()
{
    return false;
}
