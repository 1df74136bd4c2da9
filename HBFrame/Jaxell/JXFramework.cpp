#include "HBFrame/Jaxell/JXFramework.h"

#include "HBFrame/Jaxell/JXShortcuts.h"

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
    JX::ForgetServices();
}
