#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBOStream;
class cIHBString;
struct cQ3DTransform;
struct cQ3DVector3;

// Writes the fields of the effect records to a typed stream in the forms
// cVQMEffectStreamReader reads; Ok tells whether every write succeeded.
class cVQMEffectStreamWriter
{
public:
    explicit cVQMEffectStreamWriter(cIHBOStream& stream) : mStream(stream) {}

    bool Ok() const { return mbOk; }

    void U8(uint8 value);
    void U8(int32 value);
    void U8(bool value);
    void U16(uint16 value);
    // Versions the reader ignores are written as 0.
    void U16Ignored();
    void U32(uint32 value);
    void U32(int32 value);
    void F32(float value);
    void Vector(const cQ3DVector3& value);
    void String(const cIHBString& value);
    void Transform(const cQ3DTransform& value);
    void FloatList(const std::vector<float>& values);
    // A record that writes itself to the stream.
    template <class tWrite> void Record(tWrite write) { Note(write(mStream)); }

    template <class T, class tWriteOne>
    void List(const std::vector<T>& values, uint64, tWriteOne writeOne, uint32 = 0xFFFFFFFF)
    {
        U32(uint32(values.size()));
        for (const T& value : values)
            writeOne(*this, value);
    }

private:
    void Note(bool written);

    cIHBOStream& mStream;
    bool mbOk = true;
};
