/*
 * Returns the scan to the left-top cell with state 0, leaving mStep and mReserved as they were.
 */
#include "HBFrame/Jaxell/Text/BoundaryIterator.h"

void BoundaryIterator::Reset()
{
    mX = mRect.left;
    mZ = mRect.top;
    mState = 0;
}
