#include "VQM000App/App/cVQMTutorialRegistry.h"

bool cVQMTutorialRegistry::Init()
{
    return true;
}

bool cVQMTutorialRegistry::Shutdown()
{
    return true;
}
