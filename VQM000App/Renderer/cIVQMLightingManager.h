#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/cQ3DVector3.h"

class cIKZPropertyHolder;
class cIQ3DModelInstance;
struct cJXRect;
struct cQ3DBoundingBox;
struct cQ3DColorARGB8;
struct cQ3DMatrix3;
struct cQ3DMatrix4;
struct cQ3DTransform;
struct cQ3DVector2;

// The city renderer's lighting: the light of the hour and month, fixed
// relative to the viewer, with the terrain's hill shadows and haze. Byte
// outputs take colour channels in 0..1.
class cIVQMLightingManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD52A;

    // False when already initialised, or when not initialised.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Hours from midnight, 0..24.
    virtual float GetTimeOfDay() const = 0;
    // True when the light moved enough that the view needs redrawing.
    virtual bool SetTimeOfDay(float hours) = 0;
    // Blends the light towards colour by weight, until reset.
    virtual void SetLightingTint(const cQ3DVector3& color, float weight) = 0;
    virtual void ResetLightingTint() = 0;
    virtual bool IsNight() const = 0;

    virtual void GetGlobalLight(cQ3DVector3* out) = 0;
    // Always true.
    virtual bool GetModelLight(cIQ3DModelInstance* instance, cQ3DVector3* out) = 0;
    virtual void GetTerrainLighting(const cQ3DVector3& position, uint8& r, uint8& g, uint8& b) = 0;

    // The sun's direction in the view's frame.
    virtual cQ3DVector3 GetShadowDirection() = 0;
    virtual void GetShadowParams(float* strength, float* threshold, cQ3DVector3* color) = 0;
    // 0 deep in hill shadow, up to 1 in the open; xz is a position in metres.
    virtual float GetShadowStrengthFromLocation(const cQ3DVector2& xz) = 0;
    // The built-in drop-shadow values, each overridden by the holder's own
    // property when a holder is given.
    virtual void GetDecalShadowParams(cIKZPropertyHolder* holder, uint32* textureID, float* strength,
                                      float* threshold, float* size, cQ3DVector2* offset,
                                      cQ3DVector3* color) = 0;
    // Fits a projection along the light from world positions to the texture
    // coordinates of count model-space points; false, leaving out untouched,
    // when the points do not span a plane across the light.
    virtual bool CalcShadowProjection(int count, const cQ3DVector3* points, const cQ3DVector2* uvs,
                                      const cQ3DTransform& transform, cQ3DMatrix4* out) = 0;
    // The terrain cells (inclusive) that the shadow of box may fall on.
    virtual void CalcShadowTerrainRect(int count, const cQ3DVector3* points, const cQ3DBoundingBox& box,
                                       cJXRect* out) = 0;

    // Colours of a surface normal; the forms with a position add the hill
    // shadow there. Without a normal the surface faces up.
    virtual cQ3DVector3 GetColor() = 0;
    virtual cQ3DVector3 GetColor(const cQ3DVector3& normal) = 0;
    virtual cQ3DVector3 GetColor(const cQ3DVector3& normal, const cQ3DVector3& position) = 0;
    virtual void GetColor(uint8& r, uint8& g, uint8& b) = 0;
    virtual void GetColor(const cQ3DVector3& normal, uint8& r, uint8& g, uint8& b) = 0;
    virtual void GetColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                          uint8& b) = 0;
    // The terrain's lit colour with haze, and its untextured floor colour.
    virtual void GetTerrainColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                                 uint8& b) = 0;
    virtual void GetTerrainColorFloor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r,
                                      uint8& g, uint8& b) = 0;

    // Model vertex colours for count normals turned by rotation; strides are
    // in bytes.
    virtual void GetVertexColors(int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                                 int outStride, const cQ3DMatrix3& rotation) = 0;
    // For count vertices of row z from column x: reads each vertex's normal
    // (three floats) and writes its two lit colours (lit red, green, blue,
    // then the untextured red, green, blue); strides are in bytes.
    virtual void GetTerrainVertexColors(int z, int x, int count, const float* firstNormal, int normalStride,
                                        uint8* firstColor, int colorStride) = 0;
};

// The city's light as a model processor lights its vertices.
inline cQ3DModelProcessor::cVertexLighting VQMCityVertexLighting(cIVQMLightingManager* manager)
{
    return [manager](int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                     int outStride, const cQ3DMatrix3& rotation)
    { manager->GetVertexColors(count, normals, normalStride, out, outStride, rotation); };
}
