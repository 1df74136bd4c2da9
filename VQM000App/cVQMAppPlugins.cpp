#include "VQM000App/cVQMApp.h"

// Code plug-ins are not loaded yet: nothing is handed to the class registry.

bool cVQMApp::AddDynamicLibraryByName(const cIHBString&, cJXString*, bool)
{
    return false;
}

bool cVQMApp::AddDynamicLibraryByPath(const cIHBString&, bool)
{
    return false;
}

uint32 cVQMApp::AddCodePlugins(const cJXString&)
{
    return 0;
}
