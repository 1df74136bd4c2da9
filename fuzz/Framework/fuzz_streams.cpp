// The bounded memory reader in both byte orders, driven by its own bytes: each
// step reads an operation code and then the value it names. Whatever the
// bytes, the position stays inside the block, a failed read moves nothing
// and a text holds exactly the bytes it was read from.
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz_streams
{
namespace
{
template <typename T> bool ReadFixed(cJXMemIStream& in, bool (cIHBIStream::*get)(T&))
{
    const uint64 before = in.GetPosition();
    T value{};
    const bool read = (in.*get)(value);
    FuzzRequire(read ? in.GetPosition() == before + sizeof value
                     : in.GetPosition() == before && in.GetError());
    return read;
}

// The text ends at the position just reached and holds the bytes there.
bool ReadHBStr(const uint8* block, cJXMemIStream& in)
{
    cJXString text;
    if (!in.GetHBStr(text))
        return false;
    const uint32 length = text.Strlen();
    FuzzRequire(length <= in.GetPosition() &&
                (length == 0 || std::memcmp(block + in.GetPosition() - length, text.Data(), length) == 0));
    return true;
}

// The buffer holds exactly max + 1 bytes, so a write past the terminator is
// caught; the kept text must match the same bytes read as a whole text.
bool ReadCharStr(const std::vector<uint8>& block, cJXMemIStream& in, uint32 max)
{
    std::vector<char> buffer(max + 1, 'x');
    const uint64 before = in.GetPosition();
    const bool read = in.GetJXCharStr(buffer.data(), max);

    cJXMemIStream again(block.data(), block.size());
    again.SetPosition(before);
    cJXString whole;
    FuzzRequire(again.GetHBStr(whole) == read);
    if (!read)
        return false;
    const uint32 kept = uint32(strnlen(whole.Data(), std::min(whole.Strlen(), max)));
    FuzzRequire(strnlen(buffer.data(), buffer.size()) == kept &&
                std::memcmp(buffer.data(), whole.Data(), kept) == 0);
    FuzzRequire(again.GetPosition() == in.GetPosition());
    return true;
}

bool ReadSavedValues(cJXMemIStream& in)
{
    cJXDate date(1, 1, 2000);
    cJXRandom random(1);
    in >> date >> random;
    if (in.GetError())
        return false;
    // A restored generator must keep producing numbers, whatever its state.
    for (int k = 0; k < 4; ++k)
    {
        random.RandomDoubleGaussian();
        random.RandomUint32Uniform();
        random.RandomDoubleUniform();
    }
    return true;
}

bool Step(const std::vector<uint8>& block, cJXMemIStream& in, uint8 op)
{
    switch (op % 16)
    {
    case 0:
        return ReadFixed<int8>(in, &cIHBIStream::GetSint8);
    case 1:
        return ReadFixed<uint8>(in, &cIHBIStream::GetUint8);
    case 2:
        return ReadFixed<int16>(in, &cIHBIStream::GetSint16);
    case 3:
        return ReadFixed<uint16>(in, &cIHBIStream::GetUint16);
    case 4:
        return ReadFixed<int32>(in, &cIHBIStream::GetSint32);
    case 5:
        return ReadFixed<uint32>(in, &cIHBIStream::GetUint32);
    case 6:
        return ReadFixed<int64>(in, &cIHBIStream::GetSint64);
    case 7:
        return ReadFixed<uint64>(in, &cIHBIStream::GetUint64);
    case 8:
        return ReadFixed<float>(in, &cIHBIStream::GetFloat32);
    case 9:
        return ReadFixed<double>(in, &cIHBIStream::GetFloat64);
    case 10:
        return ReadHBStr(block.data(), in);
    case 11:
        return ReadCharStr(block, in, op >> 4);
    case 12:
    {
        uint16 count = 0;
        return in.GetUint16(count) && in.Skip(count);
    }
    case 13:
    {
        uint32 position = 0;
        return in.GetUint32(position) && in.SetPosition(position);
    }
    case 14:
    {
        uint8 count = 0;
        std::vector<uint8> bytes(256);
        return in.GetUint8(count) && in.GetVoid(bytes.data(), count);
    }
    default:
        return ReadSavedValues(in);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // An exact copy, so a read past the block's end is caught.
    const std::vector<uint8> block(data + 1, data + size);
    cJXMemIStream in(block.data(), block.size(), (data[0] & 1) != 0);
    // A backward jump could loop for ever: the step count bounds the run.
    for (size_t steps = 0; steps < 4 * size && in.GetRemaining() > 0; ++steps)
    {
        uint8 op = 0;
        in.GetUint8(op);
        const bool read = Step(block, in, op);
        FuzzRequire(in.GetPosition() <= block.size());
        FuzzRequire(read != in.GetError());
        if (!read)
            break;
    }
    return 0;
}
} // namespace fuzz_streams

QM_FUZZ_ENTRY(streams)
