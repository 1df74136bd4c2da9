#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <GL/gl.h>

// Shared by the driver's primitive queue, the vertex buffers and the
// device: the byte range written since the last Lock, and the bindings in
// force (so that repeated binds are skipped).
extern uint32 g_MacVBOffsetToFlush;
extern uint32 g_MacVBSizeToFlush;
extern GLuint g_CurrVBO;
extern GLuint g_CurrVarId;
