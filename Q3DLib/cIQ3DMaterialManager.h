#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cQ3DMaterial;
struct cQ3DResMaterial;

// The service that makes materials of the records read from model data.
class cIQ3DMaterialManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFAC0E21A;
    static constexpr uint32 kServiceID = 0x1AC0E11B;
    static constexpr uint32 kClassID = 0x9AC0E23D;

    // A new material holding one reference for the caller.
    virtual bool CreateMaterial(const cQ3DResMaterial& record, cQ3DMaterial** out) = 0;
    virtual bool CreateMaterialVariant(cQ3DMaterial* material, uint32 variant, cQ3DMaterial** out) = 0;
    virtual void GetStatsString(cIHBString& text) = 0;

protected:
    ~cIQ3DMaterialManager() override = default;
};
