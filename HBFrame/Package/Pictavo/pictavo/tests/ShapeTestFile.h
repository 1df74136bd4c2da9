#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

#include <string>
#include <vector>

// A "ShpF" file as the writer lays it out, parsed for the tests.
struct sShapeTestRecord
{
    size_t offset = 0;
    uint8 code = 0;
    uint32 flags = 0, next = 0, headerBytes = 0, payloadBytes = 0;
    int32 x = 0, y = 0;
    uint32 width = 0, height = 0;
    const uint8* payload = nullptr;
};

struct sShapeTestEntry
{
    uint32 offset = 0, size = 0;
    std::string name;
    // The entry's records, following the next-record links.
    std::vector<sShapeTestRecord> records;
};

struct sShapeTestFile
{
    std::vector<uint8> bytes;
    uint32 magic = 0, length = 0, count = 0, directoryField = 0;
    std::vector<sShapeTestEntry> entries;
};

sShapeTestFile ParseShapeFile(std::vector<uint8> bytes);

// One frame as the FSH codec hands it to the writer.
struct sShapeTestFrame
{
    GINFO info{};
    std::vector<uint8> pixels;
    int pitch = 0;
};

// A 32-bit frame of the size with its bit counts, pixels from a function of
// the position (0xAARRGGBB).
sShapeTestFrame MakeShapeFrame(int width, int height, const char* name, int alpha, int fileBits,
                               uint32 (*pixel)(int x, int y));
// Frames added to a list and written as a file; the writer's result in ok.
std::vector<uint8> WriteShapeFrames(const std::vector<sShapeTestFrame>& frames, bool* ok = nullptr);
