#pragma once
#include "HBFrame/Graphic/HBDraw/cBlitter.h"

namespace nHBDrawSoftRender
{
// The members of one destination format: entry 2 x source format index +
// key, the sources in the order 4444, 1555, x555, 565, 8888, x888, 8-bit
// alpha.
template <class D> struct cBlitterSet
{
    static constexpr const tBltOp* sRenderVtbl[14] = {
        cBlitter<D, tFormat4444, false>::sRenderVtbl,   cBlitter<D, tFormat4444, true>::sRenderVtbl,
        cBlitter<D, tFormat1555, false>::sRenderVtbl,   cBlitter<D, tFormat1555, true>::sRenderVtbl,
        cBlitter<D, tFormatX555, false>::sRenderVtbl,   cBlitter<D, tFormatX555, true>::sRenderVtbl,
        cBlitter<D, tFormat565, false>::sRenderVtbl,    cBlitter<D, tFormat565, true>::sRenderVtbl,
        cBlitter<D, tFormat8888, false>::sRenderVtbl,   cBlitter<D, tFormat8888, true>::sRenderVtbl,
        cBlitter<D, tFormatX888, false>::sRenderVtbl,   cBlitter<D, tFormatX888, true>::sRenderVtbl,
        cBlitter<D, tFormatAlpha8, false>::sRenderVtbl, cBlitter<D, tFormatAlpha8, true>::sRenderVtbl,
    };
};
} // namespace nHBDrawSoftRender
