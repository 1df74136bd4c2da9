#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Working memory on the stack up to kStackBytes, on the heap beyond.
template <typename tUnit, size_t kStackBytes> class cScratch
{
public:
    explicit cScratch(size_t count)
    {
        if (count * sizeof(tUnit) > kStackBytes)
            mHeap.reset(new tUnit[count]);
    }
    tUnit* Data() { return mHeap ? mHeap.get() : mStack; }

private:
    tUnit mStack[kStackBytes / sizeof(tUnit)];
    std::unique_ptr<tUnit[]> mHeap;
};

// The UTF-16 route needs srcLen + 2 units; sources of up to 510 units stay on the stack.
constexpr size_t kUTF16StackBytes = 1024;
// The string forms convert through 6 bytes per source unit; sources below 86 units stay on the stack.
constexpr size_t kUTF8StackBytes = 510;
constexpr uint32 kUTF8BytesPerUnit = 6;

uint32 CapacityOf(uint64 units)
{
    return uint32(std::min<uint64>(units, std::numeric_limits<uint32>::max()));
}

// UTF-16 text may sit at any address.
uint16 LoadUnit(const uint8* text, uint32 index)
{
    uint16 unit;
    std::memcpy(&unit, text + 2 * uint64(index), 2);
    return unit;
}

void StoreUnit(uint8* text, uint32 index, uint16 unit)
{
    std::memcpy(text + 2 * uint64(index), &unit, 2);
}

int32 CodePageFromLocaleName(const char* name)
{
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return 0;
    // Read like atoi, but a number out of range means no page rather than undefined behaviour.
    errno = 0;
    const long page = std::strtol(dot + 1, nullptr, 10);
    if (errno == ERANGE || page < std::numeric_limits<int32>::min() ||
        page > std::numeric_limits<int32>::max())
        return 0;
    return int32(page);
}

int32 ComputeSystemCodePage()
{
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    if (!name)
        return 0;
    if (std::strcmp(name, "C") == 0)
    {
        // Character classification follows the user from here on; the number
        // format stays "C" so that number texts always use '.'.
        name = std::setlocale(LC_CTYPE, "");
        if (!name)
            return 0;
    }
    return CodePageFromLocaleName(name);
}

// The page the source text is handled as: 7-bit text is plain bytes in every
// page but 16.
int32 EffectiveSourcePage(const void* src, uint32 srcLen, int32 srcPage)
{
    if (srcPage == kJXCodePageUTF16 || !IsStringValid(src, srcLen, kJXCodePageBytes))
        return srcPage;
    return kJXCodePageBytes;
}

bool IsPlainCopy(int32 from, int32 to)
{
    return from == to || (to != kJXCodePageUTF16 && from == kJXCodePageBytes) ||
           (to == kJXCodePageBytes && from != kJXCodePageUTF16);
}

uint32 CopyUnits(const void* src, uint32 srcLen, void* dst, uint32& dstLen, size_t unitSize)
{
    if (src == dst)
    {
        dstLen = srcLen;
        return srcLen;
    }
    const uint32 count = std::min(srcLen, dstLen);
    if (count)
        std::memmove(dst, src, count * unitSize);
    dstLen = count;
    return count;
}

// Forward order keeps this right when src and dst are the same buffer.
uint32 NarrowUnits(const uint8* src, uint32 srcLen, uint8* dst, uint32& dstLen)
{
    const uint32 count = std::min(srcLen, dstLen);
    for (uint32 i = 0; i < count; ++i)
        dst[i] = uint8(LoadUnit(src, i));
    dstLen = count;
    return count;
}

uint32 WidenBytes(const uint8* src, uint32 srcLen, uint8* dst, uint32& dstLen)
{
    const uint32 count = std::min(srcLen, dstLen);
    for (uint32 i = 0; i < count; ++i)
        StoreUnit(dst, i, src[i]);
    dstLen = count;
    return count;
}

uint32 DecodeUTF8(const uint8* src, uint32 srcLen, uint8* dst, uint32& dstLen)
{
    uint32 consumed = 0;
    uint32 written = 0;
    while (consumed < srcLen && written < dstLen)
    {
        uint32 codePoint = src[consumed];
        uint32 sequence = 1;
        if (codePoint >= 0x80)
        {
            sequence = UTF8DecodeSequence(src + consumed, srcLen - consumed, codePoint);
            if (sequence == 0)
                break;
        }
        // Code points above U+FFFF keep their low 16 bits: the system has no surrogate pairs.
        StoreUnit(dst, written++, uint16(codePoint));
        consumed += sequence;
    }
    dstLen = written;
    return consumed;
}

uint32 EncodeUTF8(const uint8* src, uint32 srcLen, uint8* dst, uint32& dstLen)
{
    uint32 consumed = 0;
    uint32 written = 0;
    for (; consumed < srcLen; ++consumed)
    {
        const uint16 unit = LoadUnit(src, consumed);
        uint8 bytes[3];
        uint32 count;
        if (unit < 0x80)
        {
            bytes[0] = uint8(unit);
            count = 1;
        }
        else if (unit < 0x800)
        {
            bytes[0] = uint8(0xC0 | unit >> 6);
            bytes[1] = uint8(0x80 | (unit & 0x3F));
            count = 2;
        }
        else
        {
            bytes[0] = uint8(0xE0 | unit >> 12);
            bytes[1] = uint8(0x80 | ((unit >> 6) & 0x3F));
            bytes[2] = uint8(0x80 | (unit & 0x3F));
            count = 3;
        }
        if (count > dstLen - written)
            break;
        std::memcpy(dst + written, bytes, count);
        written += count;
    }
    dstLen = written;
    return consumed;
}

// Converts into out's UTF-8 or 8-bit text through a buffer, so src may be out's own text.
uint32 ConvertIntoString(const void* src, uint32 srcLen, int32 srcPage, int32 dstPage, cIHBString& out)
{
    const uint32 capacity = CapacityOf(uint64(srcLen) * kUTF8BytesPerUnit);
    cScratch<char, kUTF8StackBytes> buffer(capacity);
    uint32 written = capacity;
    const uint32 consumed = ConvertStringEncoding(src, srcLen, srcPage, buffer.Data(), written, dstPage);
    // A refused pair leaves the count untouched, but nothing was written.
    out.FromChar(buffer.Data(), consumed ? written : 0);
    return consumed;
}

void CopyText(const cIHBString& src, cIHBString& out)
{
    if (&src != &out)
        out.Copy(src);
}
} // namespace

int32 GetCurrentFrameworkCodePage()
{
    return kJXCodePageUTF8;
}

int32 GetCurrentSystemCodePage()
{
    static const int32 nCodePage = ComputeSystemCodePage();
    return nCodePage;
}

int32 ResolveCodePage(int32 page)
{
    if (page == kJXCodePageSystem)
        page = GetCurrentSystemCodePage();
    return page == kJXCodePageFramework ? GetCurrentFrameworkCodePage() : page;
}

uint32 ConvertStringEncoding(const void* src, uint32 srcLen, int32 srcPage, void* dst, uint32& dstLen,
                             int32 dstPage)
{
    if (srcLen == 0)
    {
        dstLen = 0;
        return 0;
    }
    srcPage = ResolveCodePage(srcPage);
    dstPage = ResolveCodePage(dstPage);
    // A pair that copies as it stands copies whatever the text holds: no need to scan it.
    const int32 from = IsPlainCopy(srcPage, dstPage) ? srcPage : EffectiveSourcePage(src, srcLen, srcPage);
    const uint8* in = static_cast<const uint8*>(src);
    uint8* out = static_cast<uint8*>(dst);

    if (IsPlainCopy(from, dstPage))
        return CopyUnits(src, srcLen, dst, dstLen, dstPage == kJXCodePageUTF16 ? 2 : 1);
    if (from == kJXCodePageUTF16 && dstPage == kJXCodePageBytes)
        return NarrowUnits(in, srcLen, out, dstLen);
    if (src == dst)
        return 0;
    if (from == kJXCodePageUTF8 && dstPage == kJXCodePageUTF16)
        return DecodeUTF8(in, srcLen, out, dstLen);
    if (from == kJXCodePageUTF16 && dstPage == kJXCodePageUTF8)
        return EncodeUTF8(in, srcLen, out, dstLen);
    if (dstPage == kJXCodePageUTF16 && (from == kJXCodePageBytes || from == kJXCodePageLatin1))
        return WidenBytes(in, srcLen, out, dstLen);
    if (dstPage == kJXCodePageUTF8 || from == kJXCodePageUTF8)
        return ConvertStringEncoding_via_UTF16(src, srcLen, srcPage, dst, dstLen, dstPage);
    return 0;
}

uint32 ConvertStringEncoding_via_UTF16(const void* src, uint32 srcLen, int32 srcPage, void* dst,
                                       uint32& dstLen, int32 dstPage)
{
    uint32 units = CapacityOf(uint64(srcLen) + 2);
    cScratch<uint16, kUTF16StackBytes> buffer(units);
    if (ConvertStringEncoding(src, srcLen, srcPage, buffer.Data(), units, kJXCodePageUTF16) == srcLen &&
        ConvertStringEncoding(buffer.Data(), units, kJXCodePageUTF16, dst, dstLen, dstPage) == units)
        return srcLen;
    dstLen = 0;
    return 0;
}

uint32 ConvertStringEncoding(const void* src, uint32 srcLen, int32 srcPage, cIHBString& out)
{
    srcPage = ResolveCodePage(srcPage);
    if (srcPage == kJXCodePageUTF8)
    {
        out.FromChar(static_cast<const char*>(src), srcLen);
        return srcLen;
    }
    return ConvertIntoString(src, srcLen, srcPage, kJXCodePageUTF8, out);
}

uint32 ConvertStringEncoding(const cIHBString& src, void* dst, uint32& dstLen, int32 dstPage)
{
    dstPage = ResolveCodePage(dstPage);
    if (dstPage != kJXCodePageUTF8)
        return ConvertStringEncoding(src.Data(), src.Strlen(), kJXCodePageUTF8, dst, dstLen, dstPage);
    const uint32 count = std::min(dstLen, src.Strlen());
    if (count)
        std::memcpy(dst, src.Data(), count);
    dstLen = count;
    return count;
}

bool ConvertStringEncoding(const cIHBString& src, int32 srcPage, cIHBString& out)
{
    srcPage = ResolveCodePage(srcPage);
    if (srcPage == kJXCodePageUTF16)
        return false;
    if (srcPage == kJXCodePageUTF8)
    {
        CopyText(src, out);
        return true;
    }
    const uint32 length = src.Strlen();
    return ConvertIntoString(src.Data(), length, srcPage, kJXCodePageUTF8, out) == length;
}

bool ConvertStringEncoding(const cIHBString& src, cIHBString& out, int32 dstPage)
{
    dstPage = ResolveCodePage(dstPage);
    // UTF-16 text is never stored in a string.
    if (dstPage == kJXCodePageUTF16)
        return false;
    if (dstPage == kJXCodePageUTF8)
    {
        CopyText(src, out);
        return true;
    }
    const uint32 length = src.Strlen();
    return ConvertIntoString(src.Data(), length, kJXCodePageUTF8, dstPage, out) == length;
}
