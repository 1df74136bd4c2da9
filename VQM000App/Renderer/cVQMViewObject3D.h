#pragma once
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"

// The counted base of most view objects. It answers only cIHBUnknown: a view
// object that is to be found by interface answers cIVQMViewObject3D itself
// and passes every other ID on here.
class cVQMViewObject3D : public cIVQMViewObject3D, public cJXUnknown
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    // Nothing is hit unless the object says so.
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override;
    ~cVQMViewObject3D() override = default;
};
