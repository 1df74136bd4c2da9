/*
 * Turns a record into its saved bytes and reads one back from bytes held in memory, so that tests
 * can alter single bytes in between without using a file.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"

#include <gtest/gtest.h>

#include <vector>

// A record's saved bytes.
inline std::vector<uint8> Bytes(const cIHBSerializable& record)
{
    cJXMemOStream stream;
    EXPECT_TRUE(record.Write(stream));
    return stream.GetBytes();
}

// Reads the record from the bytes.
inline bool Load(cIHBSerializable& record, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return record.Read(stream);
}
