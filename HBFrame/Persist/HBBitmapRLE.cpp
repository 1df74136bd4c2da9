/*
 * Reads two-byte commands and moves a cursor over the rows, checking the room left before each
 * write. A nonzero first byte repeats the second; a zero makes the second an escape or a count of
 * literal bytes. Skipped pixels are never written.
 */
#include "HBFrame/Persist/HBBitmapRLE.h"

#include <cstring>

namespace
{
constexpr uint8 kEscapeEndOfLine = 0;
constexpr uint8 kEscapeEndOfBitmap = 1;
constexpr uint8 kEscapeDelta = 2;

struct cRLECursor
{
    uint64 x = 0;
    uint64 y = 0;
};

// Room for count more bytes in the current row.
bool RunFits(const cRLECursor& cursor, uint64 count, uint32 rowLength)
{
    return cursor.x + count <= rowLength;
}
} // namespace

bool ExpandBitmapRLE8(const uint8* data, size_t length, uint8* pixels, uint32 rowLength, uint32 height)
{
    cRLECursor cursor;
    size_t at = 0;
    while (at < length && cursor.y < height)
    {
        if (length - at < 2)
            return false;
        const uint8 count = data[at];
        const uint8 value = data[at + 1];
        at += 2;
        uint8* row = pixels + cursor.y * rowLength;
        if (count != 0)
        {
            if (!RunFits(cursor, count, rowLength))
                return false;
            std::memset(row + cursor.x, value, count);
            cursor.x += count;
        }
        else if (value == kEscapeEndOfLine)
            cursor = {0, cursor.y + 1};
        else if (value == kEscapeEndOfBitmap)
            return true;
        else if (value == kEscapeDelta)
        {
            if (length - at < 2)
                return false;
            cursor = {cursor.x + data[at], cursor.y + data[at + 1]};
            at += 2;
            // A move may land exactly at the row's end, or below the last row, which ends the
            // loop.
            if (cursor.y < height && !RunFits(cursor, 0, rowLength))
                return false;
        }
        else
        {
            // Literals are padded to an even length: three values occupy four bytes, and all four
            // must be present.
            const size_t padded = value + (value & 1);
            if (length - at < padded || !RunFits(cursor, value, rowLength))
                return false;
            std::memcpy(row + cursor.x, data + at, value);
            cursor.x += value;
            at += padded;
        }
    }
    // With three rows, data may run out on row 2 but not on row 1.
    return cursor.y + 1 >= height;
}
