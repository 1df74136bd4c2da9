// A font file of arbitrary bytes, read plain and behind a "QZFN" header, by a
// font that measures and draws a short Latin and Thai text.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzTempFile.h"

#include <vector>

namespace fuzz_font
{
namespace
{
constexpr uint8_t kFuzzFontKey = 0x5A;

void MeasureAndDraw(const std::string& path)
{
    static cJXAutoRefCount<cHBBuffer> sTarget = []
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
        buffer->Init(64, 24, {cHBBufferColorType::kColorType8888, 32});
        return buffer;
    }();
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    font->SetFilePath(cJXString(path.c_str()));
    font->SetSize(14);
    font->SetStyle(cIHBFont::kStyleUnderline | cIHBFont::kStyleStrikethrough, true);
    font->SetCodePage(8);
    if (!font->Init())
        return;
    static const std::string texts[] = {"Ag\xC3\xA9 x\xE2\x80\x8B", "\xE0\xB8\x81\xE0\xB8\xB3\xE0\xB9\x88 "};
    for (int antialiasing = 1; antialiasing <= 3; ++antialiasing)
    {
        font->SetAntialiasing(antialiasing);
        for (const std::string& text : texts)
        {
            font->GetStringWidth(text.data(), uint32(text.size()));
            font->DrawTextLine(static_cast<cIHBBuffer*>(sTarget), 2, 2, text.data(), uint32(text.size()),
                               0xFFFFFF, kFontColorUnset, nullptr, nullptr);
        }
    }
}

// The same bytes as the program's scrambled form: what FreeType reads
// through it is the input again.
std::vector<uint8_t> Scrambled(const uint8_t* data, size_t size)
{
    const uint32_t length = uint32_t(size / 2);
    std::vector<uint8_t> out = {'Q',
                                'Z',
                                'F',
                                'N',
                                uint8_t(length >> 24),
                                uint8_t(length >> 16),
                                uint8_t(length >> 8),
                                uint8_t(length),
                                kFuzzFontKey};
    for (size_t i = 0; i < size; ++i)
        out.push_back(i < length ? uint8_t(data[i] ^ kFuzzFontKey) : data[i]);
    return out;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile sPlain, sScrambled;
    MeasureAndDraw(sPlain.Write(data, size));
    const std::vector<uint8_t> scrambled = Scrambled(data, size);
    MeasureAndDraw(sScrambled.Write(scrambled.data(), scrambled.size()));
    return 0;
}
} // namespace fuzz_font

QM_FUZZ_ENTRY(font)
