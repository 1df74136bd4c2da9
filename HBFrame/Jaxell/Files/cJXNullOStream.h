/*
 * A stateless output stream whose writes succeed and whose GetError is always false.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cJXOStream.h"

// Accepts and discards everything.
class cJXNullOStream : public cJXOStream
{
public:
    void Flush() override {}
    bool SetVoid(const void*, uint32) override { return true; }
    bool GetError() const override { return false; }
};
