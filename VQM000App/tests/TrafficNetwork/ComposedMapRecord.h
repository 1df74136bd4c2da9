/*
 * Writes a traffic network map record to a stream, with the version and the odd values chosen by
 * the caller. The struct holds what varies, and ComposeMapRecord writes it between fixed values.
 * Nothing in the stream names a field, so the order and width of the writes are the format, and
 * the version decides which blocks are present.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"

#include <cmath>
#include <limits>

// A traffic network map record made by hand, field by field, in any stored
// version: one tile of a piece at cell 9 with one lane and one automaton,
// one intersection of that piece with a train, and one junction.
struct tComposedMapRecord
{
    uint16 version = 7;
    uint32 cellCount = 64;
    uint32 tileIndex = 9;
    uint32 layerCount = 1;
    // A fraction, a negative, a NaN and a value above 65535, the largest uint16; they are written
    // as floats in every version.
    float occupancy[4] = {100.4f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 70000.0f};
    // Stored as floats before version 4.
    float flows[4] = {12.6f, 1e9f, -1.0f, std::numeric_limits<float>::infinity()};
    uint32 controls[4] = {2, 9, 1, 3};
    uint32 junctionKeys = 2;
    // With the default two keys, 1 is the last index in range and 3 lies past the end.
    uint16 junctionIndex[2] = {1, 3};
    // What the references name; null writes no object.
    const cIHBUnknown* piece = nullptr;
    const cIHBUnknown* automaton = nullptr;
    const cIHBUnknown* train = nullptr;
};

inline void ComposeMapRecord(cIHBOStream& out, const tComposedMapRecord& map)
{
    const auto reference = [&](const cIHBUnknown* object) { VQMWriteHBSerializable(out, object); };
    // From version 4 the number itself is not stored: a finite flow becomes 0 and a non-finite one
    // 7, so the defaults give 0, 0, 0, 7.
    const auto flow = [&](float value)
    { map.version < 4 ? out.SetFloat32(value) : out.SetUint16(uint16(std::isfinite(value) ? 0 : 7)); };
    out.SetUint16(map.version);
    out.SetUint32(map.cellCount);
    out.SetUint32(1);
    out.SetUint32(map.tileIndex);
    reference(map.piece);
    out.SetUint32(map.layerCount);
    out.SetUint32(1);
    out.SetUint32(1);
    out.SetUint32(0x01000002);
    out.SetFloat32(2.5f);
    out.SetUint32(1);
    reference(map.automaton);
    out.SetUint8(0);
    for (uint32 mask : {1u, 2u, 4u})
        out.SetUint32(mask);
    for (int edge = 0; edge < 4; ++edge)
    {
        out.SetFloat32(map.occupancy[edge]);
        for (int exit = 0; exit < 4; ++exit)
            flow(map.flows[exit]);
    }
    flow(0.0f);
    if (map.version >= 5)
    {
        out.SetUint32(1);
        out.SetSint32(1);
        out.SetFloat32(0.75f);
        out.SetUint16(6);
    }
    out.SetUint32(1);
    reference(map.piece);
    if (map.version >= 7)
    {
        out.SetUint8(1);
        out.SetUint32(1);
        reference(map.train);
    }
    for (uint32 control : map.controls)
    {
        out.SetUint32(control);
        out.SetUint8(1);
        for (float time : {20.0f, 10.0f, 4.0f})
            out.SetFloat32(time);
    }
    out.SetUint32(0);
    for (int32 corner : {1, 2, 6, 7})
        out.SetSint32(corner);
    out.SetFloat32(2.0f);
    out.SetUint8(1);
    out.SetFloat32(3.0f);
    out.SetUint8(0);
    // The junction block exists from version 6; an older record ends here.
    if (map.version < 6)
        return;
    out.SetUint32(1);
    reference(map.piece);
    for (int edge = 0; edge < 4; ++edge)
    {
        // Only edges 0 and 1 get keys, numbered from 0x300; edges 2 and 3 still write a zero count
        // and index to keep the layout.
        const uint32 keys = edge < 2 ? map.junctionKeys : 0;
        out.SetUint32(keys);
        for (uint32 key = 0; key < keys; ++key)
            out.SetUint32(0x300 + key);
        out.SetUint16(edge < 2 ? map.junctionIndex[edge] : 0);
    }
}
