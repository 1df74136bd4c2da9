#include "VQM000App/Renderer/cVQMViewObject3D.h"

bool cVQMViewObject3D::QueryInterface(uint32 iid, void** out)
{
    return cJXUnknown::QueryInterface(iid, out);
}

uint32 cVQMViewObject3D::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMViewObject3D::Release()
{
    return cJXUnknown::Release();
}

bool cVQMViewObject3D::Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*)
{
    return false;
}
