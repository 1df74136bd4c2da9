#include "HBFrame/Graphic/HBDraw/cSpanRender.h"

// The span renderer and, through its set table, every blitter member that
// draws into this format.
template class nHBDrawSoftRender::cSpanRender<nHBDrawSoftRender::tFormat1555>;
