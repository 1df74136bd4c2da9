#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DResModel.h"

// The model resources that particle systems draw or cut, by instance.
namespace nVQMEffectModels
{
constexpr uint32 kModelGroup = 0xBADB57F1;

// Null for ID 0, without a resource manager or without such a model.
cJXAutoRefCount<cIQ3DResModel> FetchModel(uint32 modelID);
} // namespace nVQMEffectModels
