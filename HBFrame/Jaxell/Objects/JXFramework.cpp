/*
 * Holds the single framework pointer and makes the JX shortcuts start afresh whenever it is set.
 */
#include "HBFrame/Jaxell/Objects/JXFramework.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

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
    // Comes after the store, so the new generation never begins while the old pointer is still in
    // place. Setting null or the same framework again also counts as a change.
    JX::ForgetServices();
}
