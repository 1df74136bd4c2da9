/*
 * Checks how font files are read, first as raw streams from HBFont_NewStream and then as FreeType
 * faces from HBFontOpenFace. The stream tests write small files, plain or scrambled, and compare
 * what is read with the source bytes. The face tests use DejaVu fonts: a scrambled copy must
 * render the same pixels as the plain file, names and style bits must match, and broken files must
 * give no face.
 */
#include "HBFrame/Graphic/HBFont/HBFontFace.h"
#include "HBFrame/Graphic/HBFont/HBFont_ftsystem.h"
#include "HBFrame/Graphic/HBFont/cHBFontSysLibraryInitializer.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include FT_ERRORS_H

namespace
{
// A stream that the test closes itself.
class OpenStream
{
public:
    // A failed open leaves mStream null, so the destructor closes nothing. Read does not check for
    // that and needs a successful open.
    explicit OpenStream(const std::string& path) { mError = HBFont_NewStream(path.c_str(), &mStream); }
    ~OpenStream()
    {
        if (mStream)
            mStream->close(mStream);
    }
    FT_Error Error() const { return mError; }
    FT_Stream Stream() const { return mStream; }
    std::vector<uint8> Read(unsigned long offset, unsigned long count)
    {
        std::vector<uint8> bytes(count);
        // The stream returns how many bytes it delivered, and the vector is cut to that, so a
        // short read shows up as a shorter result.
        bytes.resize(mStream->read(mStream, offset, bytes.data(), count));
        return bytes;
    }

private:
    FT_Stream mStream = nullptr;
    FT_Error mError = 0;
};

std::vector<uint8> Slice(const std::vector<uint8>& bytes, size_t offset, size_t count)
{
    // Nothing is clamped: offset + count must not exceed the size of bytes.
    return std::vector<uint8>(bytes.begin() + long(offset), bytes.begin() + long(offset + count));
}

// Each value is its index plus 10, so a read at offset 3 must begin with 13.
const std::vector<uint8> kData = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
} // namespace

TEST(FontFile, OpenErrors)
{
    // The path does not exist either, so this also shows that the null handle is reported ahead of
    // the missing file.
    EXPECT_EQ(HBFont_NewStream("/nonexistent/font.ttf", nullptr), FT_Err_Invalid_Stream_Handle);
    FT_Stream stream = nullptr;
    EXPECT_EQ(HBFont_NewStream("/nonexistent/font.ttf", &stream), FT_Err_Cannot_Open_Resource);
    EXPECT_EQ(stream, nullptr);
}

TEST(FontFile, ScrambledReadsUnscrambleOnlyBelowTheLength)
{
    FontTestFiles files;
    struct Case
    {
        int32 length;
        unsigned long offset;
        unsigned long count;
        // Serves as the expected length of the result: with 100 bytes asked for at offset 4, only
        // 12 - 4 = 8 remain.
        size_t unscrambledBytes; // of the read, from its start
    };
    // Zero: plain data from file offset 9. Straddling: only the bytes below
    // the length. Past it: stored bytes. Negative or beyond the file: never
    // more than was read.
    const Case cases[] = {{0, 0, 12, 12},  {5, 3, 6, 6},           {5, 5, 4, 4},   {5, 8, 4, 4},
                          {-1, 0, 12, 12}, {INT32_MAX, 4, 100, 8}, {12, 0, 12, 12}};
    for (const Case& test : cases)
    {
        const std::string path = files.Write("f.qzf", FontTestFiles::Scramble(kData, test.length, 0x5A));
        OpenStream stream(path);
        ASSERT_EQ(stream.Error(), 0);
        EXPECT_EQ(stream.Stream()->size, kData.size() + 9) << "the size counts the header";
        const std::vector<uint8> read = stream.Read(test.offset, test.count);
        EXPECT_EQ(read, Slice(kData, test.offset, test.unscrambledBytes)) << "length " << test.length;
    }
}

TEST(FontFile, StoredBytesBeyondTheLengthAreUnchanged)
{
    FontTestFiles files;
    std::vector<uint8> data = kData;
    OpenStream stream(files.Write("f.qzf", FontTestFiles::Scramble(data, 4, 0xFF)));
    // This read crosses the length of 4: offsets 2 and 3 lie below it, 4 and 5 do not. The next
    // one starts exactly at it, and goes back from where this one ended, so offsets are absolute.
    EXPECT_EQ(stream.Read(2, 4), (std::vector<uint8>{12, 13, 14, 15}));
    EXPECT_EQ(stream.Read(4, 3), (std::vector<uint8>{14, 15, 16}));
}

TEST(FontFile, ShortAndPlainFilesAreReadAsTheyAre)
{
    FontTestFiles files;
    // Nine bytes that begin with the magic: too short to be scrambled.
    const std::vector<uint8> nine = {'Q', 'Z', 'F', 'N', 0, 0, 0, 1, 0x11};
    OpenStream shortFile(files.Write("nine", nine));
    EXPECT_EQ(shortFile.Stream()->size, 9u);
    EXPECT_EQ(shortFile.Read(0, 9), nine);
    OpenStream plain(files.Write("plain", kData));
    // Asking for 64 bytes gives the 12 there are.
    EXPECT_EQ(plain.Read(0, 64), kData);
}

TEST(FontFile, ScrambledFaceRendersLikeThePlainFace)
{
    FontTestFiles files;
    const std::vector<uint8> plain = FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    ASSERT_FALSE(plain.empty());
    // Only the part below 40000 is scrambled, so loading a face can draw on bytes from either side
    // of that limit.
    const std::string scrambledPath = files.Write("sans.qzf", FontTestFiles::Scramble(plain, 40000, 0xA7));

    auto render = [](const std::string& path)
    {
        FT_Face face = HBFontOpenFace(HBFontLibrary(), cJXString(path.c_str()));
        // An ASSERT cannot be used in a lambda that returns a value, so the null face is handled
        // by hand below.
        EXPECT_NE(face, nullptr) << path;
        std::vector<uint8> pixels;
        if (!face)
            return pixels;
        FT_Set_Pixel_Sizes(face, 0, 24);
        for (FT_ULong code : {FT_ULong('Q'), FT_ULong('g'), FT_ULong(0x00E9)})
        {
            EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            // Rows are copied one by one because pitch may be larger than width, and padding bytes
            // must not enter the comparison.
            for (unsigned row = 0; row < bitmap.rows; ++row)
                pixels.insert(pixels.end(), bitmap.buffer + row * bitmap.pitch,
                              bitmap.buffer + row * bitmap.pitch + bitmap.width);
        }
        FT_Done_Face(face);
        return pixels;
    };
    const std::vector<uint8> fromPlain = render(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    // Two failed renders would both be empty and compare equal; this rules that out.
    EXPECT_FALSE(fromPlain.empty());
    EXPECT_EQ(render(scrambledPath), fromPlain);
}

TEST(FontFile, FaceNamesAndStyles)
{
    struct Case
    {
        const char* file;
        const char* family;
        uint32 style;
    };
    // Bold is 0x01 and italic 0x02, the reverse of FreeType's own style flags, so
    // face->style_flags would not match these values. An oblique face counts as italic.
    const Case cases[] = {{"DejaVuSerif-BoldItalic.ttf", "DejaVu Serif", 0x03},
                          {"DejaVuSans-Bold.ttf", "DejaVu Sans", 0x01},
                          {"DejaVuSans-Oblique.ttf", "DejaVu Sans", 0x02},
                          {"DejaVuSansMono.ttf", "DejaVu Sans Mono", 0x00}};
    for (const Case& test : cases)
    {
        FT_Face face =
            HBFontOpenFace(HBFontSysLibrary(), cJXString(FontTestFiles::DejaVu(test.file).c_str()));
        ASSERT_NE(face, nullptr) << test.file;
        // The name belongs to the face, so it is compared before FT_Done_Face.
        EXPECT_STREQ(face->family_name, test.family);
        EXPECT_EQ(FT_HBFont_GetStyleFlags(face), test.style) << test.file;
        FT_Done_Face(face);
    }
}

TEST(FontFile, BadFilesGiveNoFace)
{
    FontTestFiles files;
    std::vector<uint8> truncated = FontTestFiles::ReadAll(FontTestFiles::DejaVu("DejaVuSans.ttf"));
    truncated.resize(3000);
    // In turn: a font cut off after 3000 bytes, a scrambled file whose 12 data bytes are no font,
    // an empty file and a missing one.
    const std::string paths[] = {files.Write("truncated.ttf", truncated),
                                 files.Write("garbage.qzf", FontTestFiles::Scramble(kData, 12, 3)),
                                 files.Write("empty.ttf", {}), "/nonexistent/x.ttf"};
    for (const std::string& path : paths)
        EXPECT_EQ(HBFontOpenFace(HBFontLibrary(), cJXString(path.c_str())), nullptr) << path;
}
