/*
 * Fills records with the values OpenGL starts from, so that comparisons against them hold before
 * the first state call.
 */
#include "Platform/ZTK/MacGLDefaultState.h"

#include <GL/glext.h>

void GetDefaultOpenGLTexState(GLenum target, OpenGLTexParameters& record)
{
    const bool rectangle = target == GL_TEXTURE_RECTANGLE_ARB;
    // Rectangle textures have no mipmaps and cannot repeat, so they start clamped to the edge with
    // plain linear minification.
    const GLint wrap = rectangle ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    record = {wrap, wrap, wrap, GL_LINEAR, rectangle ? GL_LINEAR : GL_NEAREST_MIPMAP_LINEAR,
              1.0f, 0,    1000, 0};
}

void GetDefaultOpenGLState(GLStageState& record)
{
    // Also zeroes envColor, which is not set below.
    record = {};
    record.combineRGB = GL_MODULATE;
    record.combineAlpha = GL_MODULATE;
    const GLint sources[3] = {GL_TEXTURE, GL_PREVIOUS, GL_CONSTANT};
    for (int i = 0; i < 3; ++i)
    {
        record.sourceRGB[i] = sources[i];
        record.sourceAlpha[i] = sources[i];
        record.operandAlpha[i] = GL_SRC_ALPHA;
    }
    record.operandRGB[0] = GL_SRC_COLOR;
    record.operandRGB[1] = GL_SRC_COLOR;
    // The third RGB operand starts as alpha, unlike the first two.
    record.operandRGB[2] = GL_SRC_ALPHA;
    record.texGenMode = GL_EYE_LINEAR;
    record.rgbScale = 1.0f;
    record.alphaScale = 1.0f;
}

void GetDefaultOpenGLState(GLState& record)
{
    record = {GL_FALSE, GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO, GL_FALSE, GL_ALWAYS, 0.0f};
}
