#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DIndexArray.h"
#include "Q3DLib/cQ3DPrimitiveArray.h"
#include "Q3DLib/cQ3DVertexArray.h"

// A drawable set of groups over shared arrays. The vertex array is always
// present; without an index array the groups address vertices directly.
// Declared in this order, so that destruction releases the primitive array,
// then the index array, then the vertex array.
struct cQ3DMesh
{
    cJXAutoRefCount<cQ3DVertexArray> mpVertexArray;
    cJXAutoRefCount<cQ3DIndexArray> mpIndexArray;
    cJXAutoRefCount<cQ3DPrimitiveArray> mpPrimitiveArray;
};
