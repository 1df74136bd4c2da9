/*
 * Supplies a reference count and neutral default answers, so that a derived class overrides only
 * what it really has.
 */
#include "Q3DLib/cQ3DModelInstanceBasic.h"

#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"

bool cQ3DModelInstanceBasic::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIQ3DModelInstance::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIQ3DModelInstance*>(this);
    AddRef();
    return true;
}

uint32 cQ3DModelInstanceBasic::AddRef()
{
    return ++mRefCount;
}

uint32 cQ3DModelInstanceBasic::Release()
{
    // The count starts at 0, so an object released without a prior AddRef is deleted too, and the
    // unsigned count never wraps.
    if (mRefCount < 2)
    {
        delete this;
        // A literal, because mRefCount is gone once the object is deleted.
        return 0;
    }
    return --mRefCount;
}

void cQ3DModelInstanceBasic::GetBounds(cQ3DBoundingBox& out)
{
    GetWorldBounds(out);
}

void cQ3DModelInstanceBasic::GetTransform(cQ3DTransform& out) const
{
    // Left alone when it already is the identity, so its holder sees no change.
    if (!(out == cQ3DTransform()))
        out.SetIdentity();
}

void cQ3DModelInstanceBasic::SetTransform(const cQ3DTransform&) {}

bool cQ3DModelInstanceBasic::Pick(cVQMPickContext*)
{
    return false;
}

int32 cQ3DModelInstanceBasic::Draw(cIQ3DModelRenderer*, bool)
{
    return kDrawDone;
}
