/*
 * Puts the position back at the rectangle's left and top.
 */
#include "HBFrame/Jaxell/BoundaryIterator.h"

void BoundaryIterator::Reset()
{
    mX = mRect.left;
    mZ = mRect.top;
    mState = 0;
}
