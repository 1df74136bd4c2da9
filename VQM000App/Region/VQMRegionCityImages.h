#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/City/cIVQMRegion.h"

#include <vector>

class cIHBBuffer;

// The pixel work that readies a city's region-view pictures for drawing.

// Whole weights from float ones over [first, last), written to out: each is
// truncated and the remainder to 16384 is shared out from the first on, each
// weight taking the rest over the weights left, rounded away from zero, so
// that the whole weights sum to 16384.
void ConvertKernelToInteger(const float* first, const float* last, int32* out);
// The source shifted right and down by the fractions fx and fy (0 to 1) with a
// two-tap tent filter in 2.14 fixed point, into a new 32-bit picture two
// pixels wider and taller; result stays null without a source or pixels.
void Resample(cIHBBuffer* source, cJXAutoRefCount<cIHBBuffer>& result, float fx, float fy);
// Each picture pixel takes the mask pixel's low byte as its alpha, over the
// rows and columns both have.
void VQMMoveMaskToAlpha(cIHBBuffer* image, cIHBBuffer* mask);
// The runs of each row whose byte (pixel >> shift) & 0xFF is not 0: for each,
// (row << 16) | first column, (row << 16) | the column after it, then with
// values the run's bytes one a word. Pictures wider or taller than 16 bits
// hold give an empty list.
void VQMCreateSpanList(cIHBBuffer* buffer, uint32 shift, std::vector<uint32>& list, bool withValues);
// Whether the city at a is drawn before the one at b: nearer the region's top
// corner first, and of two as near, the one of smaller x.
bool cCityDrawingOrderSort(const cIVQMRegion::cLocation& a, const cIVQMRegion::cLocation& b);
