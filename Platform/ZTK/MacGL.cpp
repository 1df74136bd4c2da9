/*
 * Keeps one table of OpenGL function pointers for the whole process, filled from the current SDL
 * context or replaced by the caller.
 */
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>

namespace
{
MacGLTable sTable;

template <typename Function> bool Resolve(Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return slot != nullptr;
}
} // namespace

const MacGLTable& MacGL::Get()
{
    return sTable;
}

bool MacGL::Load()
{
    MacGLTable loaded;
    bool complete = true;
// Resolve stands left of && so that entries after a missing one are still looked up.
#define MAC_GL_RESOLVE(result, name, parameters) complete = Resolve(loaded.name, "gl" #name) && complete;
    MAC_GL_FUNCTIONS(MAC_GL_RESOLVE)
#undef MAC_GL_RESOLVE
    if (complete)
        sTable = loaded;
    else
        SDL_Log("OpenGL lacks an entry point the display needs");
    return complete;
}

void MacGL::Use(const MacGLTable& table)
{
    sTable = table;
}
