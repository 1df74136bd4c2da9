#pragma once
#include "Platform/ZTK/MacGLDefaultState.h"

// The OpenGL side of a texture surface, kept in its private data.
struct OpenGLTextureState
{
    GLuint name;
    GLint needsUpload;
    GLint storageCreated;
    GLint internalFormat;
    OpenGLTexParameters parameters;
    GLuint unpackBuffer;
};

class IDirectDrawSurface7;

// The record in a texture surface's private data; false when it has none.
bool ReadTextureState(IDirectDrawSurface7& surface, OpenGLTextureState& state);
void WriteTextureState(IDirectDrawSurface7& surface, const OpenGLTextureState& state);
