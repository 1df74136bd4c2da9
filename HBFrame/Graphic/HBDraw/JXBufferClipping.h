#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// Clips a copy's destination to the buffer (whose left and top are 0) and to
// the optional clip rectangle, moving each source edge by as much as its
// destination edge moved. False when nothing is left.
bool GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination, const cJXRect* clip);

// The same for a stretched copy: the source edges move in proportion.
bool GenericBufferClipStretch(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination, const cJXRect* clip);

// Cohen-Sutherland clipping of a line to a rectangle whose edges are inside;
// the end points move in place. False when the line lies wholly outside.
bool ClipLineToRect(int& x1, int& y1, int& x2, int& y2, int minX, int minY, int maxX, int maxY);
