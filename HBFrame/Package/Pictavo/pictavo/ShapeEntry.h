#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// One entry of a shape list: the records of one frame, each a block of
// bytes (empty when absent) whose size is the record's byte size.
struct ShapeEntry
{
    std::vector<uint8> image;
    std::vector<uint8> palette;
    std::vector<uint8> pointList;
    std::vector<uint8> comment;
    std::vector<uint8> attachment;
    std::vector<uint8> userData;
    std::string name;
    // The info record's flags word.
    uint32 flags = 0;
    // 0: none of its own; else an alignment mask (alignment minus one).
    int32 dataAlignment = 0;

    bool IsEmpty() const
    {
        return image.empty() && palette.empty() && attachment.empty() && pointList.empty() && comment.empty();
    }
};
