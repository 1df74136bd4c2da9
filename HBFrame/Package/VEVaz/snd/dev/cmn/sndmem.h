#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The library's heap over the caller's pool: first fit in 16-byte units,
// with the block descriptors kept sorted by offset at the top of the pool,
// growing down towards the data. Used under the library lock only.
struct SNDHEAP
{
    uint8* arena;
    uint8* top;
    int32 length;
    // The highest arena offset data may reach; each live block's
    // descriptor takes 16 bytes of it.
    int32 freelimit;
    // The least headroom ever left above a newly placed block.
    int32 lowwater;
    // Stored negated: -n for n live blocks.
    int32 count;
};

// Makes the cleared pool the library heap; false when it is too small to
// hold its own header.
bool SNDMEMI_init(void* pool, int32 length);
void* SNDMEMI_allocz(int32 size);
// Ignores anything that is not the start of a live block.
void SNDMEMI_free(void* pointer);
// How much of the pool was ever in use, in percent.
int32 SNDMEMI_restore();
// The same while the library is initialised, else -10.
int32 SNDMEM_gethighwater();
void* SNDI_New(size_t size);
void SNDI_Delete(void* pointer);
