/*
 * Each read folds its result into one sticky flag, mbOk: once it drops, no further call touches
 * the stream. The compound reads fill a local first and copy it out only after success, while the
 * overloads for other types go through the plain ones. Lists pass through Count before any element
 * is read.
 */
#include "VQMEffects/Records/cVQMEffectStreamReader.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

void cVQMEffectStreamReader::Fail(bool read)
{
    mbOk = mbOk && read;
}

void cVQMEffectStreamReader::U8(uint8& value)
{
    if (mbOk)
        Fail(mStream.GetUint8(value));
}

void cVQMEffectStreamReader::U8(int32& value)
{
    uint8 narrow = 0;
    U8(narrow);
    if (mbOk)
        value = narrow;
}

void cVQMEffectStreamReader::U8(bool& value)
{
    uint8 byte = 0;
    U8(byte);
    if (mbOk)
        value = byte != 0;
}

void cVQMEffectStreamReader::U16(uint16& value)
{
    if (mbOk)
        Fail(mStream.GetUint16(value));
}

void cVQMEffectStreamReader::U16Ignored()
{
    // The two bytes are still consumed, so that the next field lines up.
    uint16 ignored = 0;
    U16(ignored);
}

void cVQMEffectStreamReader::U32(uint32& value)
{
    if (mbOk)
        Fail(mStream.GetUint32(value));
}

void cVQMEffectStreamReader::U32(int32& value)
{
    // Negative numbers travel as their bit pattern: 0xFFFFFFFF comes back as -1.
    uint32 bits = 0;
    U32(bits);
    if (mbOk)
        value = int32(bits);
}

void cVQMEffectStreamReader::F32(float& value)
{
    if (mbOk)
        Fail(mStream.GetFloat32(value));
}

void cVQMEffectStreamReader::Vector(cQ3DVector3& value)
{
    // If z fails after x and y arrived, value still holds its old three floats.
    cQ3DVector3 read;
    F32(read.x);
    F32(read.y);
    F32(read.z);
    if (mbOk)
        value = read;
}

void cVQMEffectStreamReader::String(cIHBString& value)
{
    if (!mbOk)
        return;
    cJXString read;
    Fail(mStream.GetHBStr(read));
    if (mbOk)
        value = read;
}

void cVQMEffectStreamReader::Transform(cQ3DTransform& value)
{
    if (!mbOk)
        return;
    cQ3DTransform read;
    Fail(Q3DTransformLegacyLoad(mStream, read));
    if (mbOk)
        value = read;
}

void cVQMEffectStreamReader::FloatList(std::vector<float>& values)
{
    List(
        values, sizeof(float), [](cVQMEffectStreamReader& reader, float& value) { reader.F32(value); },
        kMaxFloatListSize);
}

bool cVQMEffectStreamReader::Count(uint32& count, uint64 bytesEach, uint32 bound)
{
    // The bytes left are measured after the count itself is consumed. The product is taken in 64
    // bits: 0x40000001 floats come to 0x100000004 bytes, not 4. A count of 10 floats with 36 bytes
    // left fails.
    if (mbOk)
        Fail(mStream.GetUint32(count) && count <= bound && count * bytesEach <= VQMStreamBytesLeft(mStream));
    return mbOk;
}
