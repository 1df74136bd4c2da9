#include "VQM000App/cVQM3DRender.h"

bool cVQM3DRender::PickTerrain(const float*, const float*, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrain(int, int, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(const float*, const float*, float*, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(int, int, float*, bool)
{
    return false;
}

bool cVQM3DRender::Pick(int, int, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::Pick(int, int, const float*, const float*, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::GetModelsInVolume(const cQ3DBoundingBox&, cIQ3DModelInstance**, unsigned& count)
{
    count = 0;
    return false;
}

bool cVQM3DRender::IsModelVisible(cIQ3DModelInstance*, FrustumType)
{
    return false;
}

bool cVQM3DRender::IsModelVisible(VQM3DGridElement*, FrustumType)
{
    return false;
}
