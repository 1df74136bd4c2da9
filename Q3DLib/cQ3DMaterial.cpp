/*
 * Deletes the material on its last release, or when it was never counted.
 */
#include "Q3DLib/cQ3DMaterial.h"

uint16 cQ3DMaterial::Release()
{
    if (mRefCount.mValue < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount.mValue;
}
