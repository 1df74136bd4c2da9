#pragma once
#include <GL/gl.h>

// Mirrors of OpenGL's own initial state, so that the device can skip calls
// whose value is already in force.

// The parameters of one texture object.
struct OpenGLTexParameters
{
    GLint wrapS;
    GLint wrapT;
    GLint wrapR;
    GLint magFilter;
    GLint minFilter;
    GLfloat priority;
    GLint baseLevel;
    GLint maxLevel;
    GLint reserved;
};

// The texture environment of one texture unit.
struct GLStageState
{
    GLint combineRGB;
    GLint combineAlpha;
    GLint sourceRGB[3];
    GLint sourceAlpha[3];
    GLint operandRGB[3];
    GLint operandAlpha[3];
    GLint texGenMode;
    GLfloat rgbScale;
    GLfloat alphaScale;
    GLfloat envColor[4];
};

// The device-wide state the device consults.
struct GLState
{
    GLboolean blendEnabled;
    GLint blendEquation;
    GLint blendSourceRGB;
    GLint blendDestinationRGB;
    GLint blendSourceAlpha;
    GLint blendDestinationAlpha;
    GLboolean alphaTestEnabled;
    GLint alphaFunc;
    GLfloat alphaReference;
};

void GetDefaultOpenGLTexState(GLenum target, OpenGLTexParameters& record);
void GetDefaultOpenGLState(GLStageState& record);
void GetDefaultOpenGLState(GLState& record);
