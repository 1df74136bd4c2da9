/*
 * Holds the city at a fixed midday: the hour is 12, it is not night, and attempts to change the
 * time or tint have no effect. Methods that return a vector build a default one, while those that
 * answer through pointers or references leave the caller's values as they were. Code that reads
 * such outputs must therefore set them first.
 */
#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"

// A lighting manager that lights nothing, for stand-ins that answer the
// lighting manager's interface but watch only a few of its calls.
class cNullVQMLightingManager : public cIVQMLightingManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Does not follow SetTimeOfDay, which returns false and stores nothing. IsNight agrees with
    // this hour.
    float GetTimeOfDay() const override { return 12.0f; }
    bool SetTimeOfDay(float) override { return false; }
    void SetLightingTint(const cQ3DVector3&, float) override {}
    void ResetLightingTint() override {}
    bool IsNight() const override { return false; }
    void GetGlobalLight(cQ3DVector3*) override {}
    // Returns true without writing the light vector, so success alone does not make its content
    // valid.
    bool GetModelLight(cIQ3DModelInstance*, cQ3DVector3*) override { return true; }
    void GetTerrainLighting(const cQ3DVector3&, uint8&, uint8&, uint8&) override {}
    // Returning by value needs the complete vector type, hence the include above.
    cQ3DVector3 GetShadowDirection() override { return {}; }
    void GetShadowParams(float*, float*, cQ3DVector3*) override {}
    // The same strength for any location: a factor of 1 leaves a value multiplied by it unchanged.
    float GetShadowStrengthFromLocation(const cQ3DVector2&) override { return 1.0f; }
    void GetDecalShadowParams(cIKZPropertyHolder*, uint32*, float*, float*, float*, cQ3DVector2*,
                              cQ3DVector3*) override
    {
    }
    // False tells the caller that the matrix was not filled in.
    bool CalcShadowProjection(int, const cQ3DVector3*, const cQ3DVector2*, const cQ3DTransform&,
                              cQ3DMatrix4*) override
    {
        return false;
    }
    void CalcShadowTerrainRect(int, const cQ3DVector3*, const cQ3DBoundingBox&, cJXRect*) override {}
    cQ3DVector3 GetColor() override { return {}; }
    cQ3DVector3 GetColor(const cQ3DVector3&) override { return {}; }
    cQ3DVector3 GetColor(const cQ3DVector3&, const cQ3DVector3&) override { return {}; }
    // The colour bytes stay untouched here, so this form gives no default colour as the
    // value-returning ones do.
    void GetColor(uint8&, uint8&, uint8&) override {}
    void GetColor(const cQ3DVector3&, uint8&, uint8&, uint8&) override {}
    void GetColor(const cQ3DVector3&, const cQ3DVector3&, uint8&, uint8&, uint8&) override {}
    void GetTerrainColor(const cQ3DVector3&, const cQ3DVector3&, uint8&, uint8&, uint8&) override {}
    void GetTerrainColorFloor(const cQ3DVector3&, const cQ3DVector3&, uint8&, uint8&, uint8&) override {}
    // The vertex colour buffer is not written, so it keeps what the caller put there.
    void GetVertexColors(int, const cQ3DVector3*, int, cQ3DColorARGB8*, int, const cQ3DMatrix3&) override {}
    void GetTerrainVertexColors(int, int, int, const float*, int, uint8*, int) override {}
};
