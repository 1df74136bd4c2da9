/*
 * Keeps two replaceable function pointers that back the codec objects' memory; without a release
 * hook, or for a null pointer, deleting does nothing.
 */
#include "HBFrame/Package/VEVaz/coda/codaalloc.h"

namespace
{
SND::CODANEWFN sAllocate = nullptr;
SND::CODADELETEFN sRelease = nullptr;
} // namespace

void SND::CODASetNew(CODANEWFN allocate)
{
    sAllocate = allocate;
}

void SND::CODASetDelete(CODADELETEFN release)
{
    sRelease = release;
}

void* SND::CODANew(size_t size)
{
    return sAllocate != nullptr ? sAllocate(size) : nullptr;
}

void SND::CODADelete(void* pointer)
{
    if (sRelease != nullptr && pointer != nullptr)
        sRelease(pointer);
}
