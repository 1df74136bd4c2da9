/*
 * Passes values to the output stream in the order the reader takes them back and folds each result
 * into mbOk. Unlike the reader, it doesn't stop at a failure: later writes still go to the stream,
 * but the flag can't rise again, so one check of Ok at the end covers the whole record.
 */
#include "VQMEffects/Records/cVQMEffectStreamWriter.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"

void cVQMEffectStreamWriter::Note(bool written)
{
    mbOk = mbOk && written;
}

void cVQMEffectStreamWriter::U8(uint8 value)
{
    Note(mStream.SetUint8(value));
}

void cVQMEffectStreamWriter::U8(int32 value)
{
    // Only the low 8 bits are kept: 255 survives the round trip, while 256 would be read back as
    // 0.
    U8(uint8(value));
}

void cVQMEffectStreamWriter::U8(bool value)
{
    U8(uint8(value ? 1 : 0));
}

void cVQMEffectStreamWriter::U16(uint16 value)
{
    Note(mStream.SetUint16(value));
}

void cVQMEffectStreamWriter::U16Ignored()
{
    U16(0);
}

void cVQMEffectStreamWriter::U32(uint32 value)
{
    Note(mStream.SetUint32(value));
}

void cVQMEffectStreamWriter::U32(int32 value)
{
    // -1 goes out as 0xFFFFFFFF, which the reader's int32 overload turns back into -1.
    U32(uint32(value));
}

void cVQMEffectStreamWriter::F32(float value)
{
    Note(mStream.SetFloat32(value));
}

void cVQMEffectStreamWriter::Vector(const cQ3DVector3& value)
{
    F32(value.x);
    F32(value.y);
    F32(value.z);
}

void cVQMEffectStreamWriter::String(const cIHBString& value)
{
    Note(mStream.SetHBStr(value));
}

void cVQMEffectStreamWriter::Transform(const cQ3DTransform& value)
{
    Note(Q3DTransformLegacySave(mStream, value));
}

void cVQMEffectStreamWriter::FloatList(const std::vector<float>& values)
{
    List(values, sizeof(float), [](cVQMEffectStreamWriter& writer, float value) { writer.F32(value); });
}
