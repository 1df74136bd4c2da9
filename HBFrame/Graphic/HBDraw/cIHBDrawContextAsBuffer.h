#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBDrawContext;

// A pixel buffer that draws through a draw context: the face by which the
// drawing helpers recognise such a buffer and reach its context.
class cIHBDrawContextAsBuffer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB300B2B;

    virtual cIHBBuffer* AsIHBBuffer() = 0;
    // Attached to the buffer (and left suspended) on first use; no
    // reference added.
    virtual cIHBDrawContext* GetContext() = 0;
    // Locks the buffer face for writing and answers the context.
    virtual cIHBDrawContext* LockContext() = 0;
    virtual void UnlockContext() = 0;
    virtual void Init(cIHBDrawContext* context, cIHBBuffer* buffer) = 0;
    // Rebuilds the engine after the wrapped buffer changed size.
    virtual void ResetSize() = 0;
    // Sets the drawing colour to the source's shade colour, white without one.
    virtual void SetBltShader(cIHBBuffer* source) = 0;
};
