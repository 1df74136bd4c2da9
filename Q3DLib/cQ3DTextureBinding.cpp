/*
 * Returns a binding to its factory when its count falls to 1 and deletes it at 0. After Detach
 * there is no factory to call, so the last holder deletes it.
 */
#include "Q3DLib/cQ3DTextureBinding.h"

#include "Q3DLib/cIQ3DTextureBindingFactory.h"

uint32 cQ3DTextureBinding::Release()
{
    if (mRefCount == 0)
        return 0;
    --mRefCount;
    if (mRefCount == 1 && mpFactory)
    {
        // The factory may destroy this binding: touch nothing afterwards.
        mpFactory->FreeBinding(this);
        return 1;
    }
    if (mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

void cQ3DTextureBinding::Detach()
{
    mpTextureIDs = nullptr;
    mImageCount = 0;
    mpFactory = nullptr;
}
