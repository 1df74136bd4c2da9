#include "VQM000App/cVQMApp.h"

// The game window's content is not in place yet. Until it is, these steps
// report failure rather than pretend to have run.

bool cVQMApp::WindowSetup()
{
    return false;
}

bool cVQMApp::WindowShutdown()
{
    return false;
}
