#pragma once
#include "Platform/DirectX/CTextureCoordArray.h"
#include "Platform/DirectX/Direct3DTypes.h"
#include "Platform/ZTK/MacGLDefaultState.h"

class IDirectDrawSurface7;
struct OpenGLTextureState;

// One texture unit of the device: its stage states, bound texture and
// texture matrix, with OpenGL's enable flag mirrored.
class CTextureStage
{
public:
    static constexpr uint32 kUnset = 0xCCCCCCCC;
    static constexpr int kStateCount = 32;

    CTextureStage();

    // GL_TEXTURE_2D on the active unit, only when it changes.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled == 1; }
    // Records the surface (the caller holds the reference), binds its
    // texture and applies the stage's filters and wrapping through the
    // texture's mirror.
    void SetTexture(IDirectDrawSurface7* surface, OpenGLTextureState& state);
    void ClearTexture() { mTexture = nullptr; }
    IDirectDrawSurface7* GetTexture() const { return mTexture; }

    uint32 GetState(int type) const { return mStates[type]; }
    void StoreState(int type, uint32 value) { mStates[type] = value; }

    // OpenGL's value of a stage state, for the four that set texture
    // parameters.
    GLint MagFilter() const;
    GLint MinFilter() const;
    static GLint Wrap(uint32 address);

    bool cameraSpace = false;
    bool matrixDirty = true;
    float matrix[16];
    CTextureCoordArray texCoordArray;
    float rgbScale = 0.0f;
    float alphaScale = 0.0f;
    GLStageState environment;

private:
    uint32 mEnabled = kUnset;
    IDirectDrawSurface7* mTexture = nullptr;
    uint32 mStates[kStateCount];
};

// Sets a texture parameter of the bound 2D texture when the mirror (if
// any) holds another value; true when it was set.
bool ApplyTexParameter(GLenum name, GLint value, GLint* mirror);
