#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

#include <memory>
#include <string>
#include <vector>

// A temporary file as a codec stream: written with bytes, opened to read, or
// opened to write and read back.
class cPictavoTestStream
{
public:
    cPictavoTestStream();
    ~cPictavoTestStream();

    GSTREAM* OpenToRead(const std::vector<uint8>& bytes);
    GSTREAM* OpenToWrite();
    // Closes the file and returns what it holds.
    std::vector<uint8> Bytes();

private:
    std::string mPath;
    std::unique_ptr<cJXFile> mFile;
};

// One decoded frame: the record and its pixels, packed rows.
struct sDecodedFrame
{
    bool ok = false;
    GINFO info{};
    std::vector<uint8> pixels;
};

// Decodes frame 0 of bytes with the codec at the index.
sDecodedFrame DecodeWith(int codec, const std::vector<uint8>& bytes);
// Encodes one frame with the codec at the index; empty when it fails.
std::vector<uint8> EncodeWith(int codec, const GINFO& info, const std::vector<uint8>& pixels);
// A record as the factory builds it for writing.
GINFO MakeRecord(int width, int height, int bitsPerPixel);
