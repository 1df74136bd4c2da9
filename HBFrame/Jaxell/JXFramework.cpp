#include "HBFrame/Jaxell/JXFramework.h"

namespace
{
cIHBFrameWork* gpFramework = nullptr;
}

cIHBFrameWork* JXGetFramework()
{
    return gpFramework;
}

void JXSetFramework(cIHBFrameWork* framework)
{
    gpFramework = framework;
}
