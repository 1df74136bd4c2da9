#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBIStream;
class cIHBString;
struct cQ3DTransform;
struct cQ3DVector3;

// Reads the fields of the effect records off a typed stream, stopping at
// the first read that fails: every later read leaves its field alone, and
// Ok tells whether the whole record arrived. Counts are checked against the
// bytes the stream's record has left before anything is allocated for them.
// Its operations match cVQMEffectStreamWriter's, so that one list of fields
// drives both directions of a record.
class cVQMEffectStreamReader
{
public:
    // Float lists longer than this are refused.
    static constexpr uint32 kMaxFloatListSize = 999999;

    explicit cVQMEffectStreamReader(cIHBIStream& stream) : mStream(stream) {}

    bool Ok() const { return mbOk; }

    void U8(uint8& value);
    // A field kept wider in memory than in the stream.
    void U8(int32& value);
    // Any byte but 0 is true.
    void U8(bool& value);
    void U16(uint16& value);
    void U16Ignored();
    void U32(uint32& value);
    void U32(int32& value);
    void F32(float& value);
    void Vector(cQ3DVector3& value);
    void String(cIHBString& value);
    // Nine rotation floats by rows, the translation, the scale and a uint32
    // change counter.
    void Transform(cQ3DTransform& value);
    void FloatList(std::vector<float>& values);
    // A record that reads itself off the stream; its failure is the
    // reader's.
    template <class tRead> void Record(tRead read)
    {
        if (mbOk)
            Fail(read(mStream));
    }

    // A count of elements each at least bytesEach long and no more than
    // bound of them, then each element read by readOne into a list that
    // replaces values.
    template <class T, class tReadOne>
    void List(std::vector<T>& values, uint64 bytesEach, tReadOne readOne, uint32 bound = 0xFFFFFFFF)
    {
        uint32 count = 0;
        if (!Count(count, bytesEach, bound))
            return;
        std::vector<T> read;
        for (uint32 i = 0; i < count && mbOk; ++i)
            readOne(*this, read.emplace_back());
        if (mbOk)
            values = std::move(read);
    }

private:
    bool Count(uint32& count, uint64 bytesEach, uint32 bound);
    void Fail(bool read);

    cIHBIStream& mStream;
    bool mbOk = true;
};
