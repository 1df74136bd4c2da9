#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "Q3DLib/cIQ3DMaterialManager.h"

class cQ3DMaterialInstance;

// Makes materials of model data's material records. Keeps nothing: textures
// are bound by the models when they hand out a frame.
class cQ3DMaterialManager : public cJXAddedFaces<cQ3DMaterialManager, cJXSystemService, cIQ3DMaterialManager>
{
public:
    static constexpr int32 kPriority = 1249000;

    cQ3DMaterialManager();
    ~cQ3DMaterialManager() override = default;

    bool CreateMaterial(const cQ3DResMaterial& record, cQ3DMaterial** out) override;
    // Variants and material instances are not made.
    bool CreateMaterialVariant(cQ3DMaterial* material, uint32 variant, cQ3DMaterial** out) override;
    void GetStatsString(cIHBString& text) override;
    bool CreateMaterialInstance(uint32 id, cQ3DMaterialInstance** out);
    bool CreateMaterialInstance(const char* name, cQ3DMaterialInstance** out);
};
