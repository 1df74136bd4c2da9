/*
 * Drops one reference; the count is returned from a local because the last release deletes the
 * element.
 */
#include "VQMLib/Utility/VQMGridElement.h"

uint32 VQMGridElement::Release()
{
    const uint32 left = --mRefCount;
    if (left == 0)
        delete this;
    return left;
}
