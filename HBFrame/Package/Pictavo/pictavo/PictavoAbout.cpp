/*
 * Builds a codec's about record: GNewAbout takes the memory from galloc, copies the numbers over,
 * passes each string through CopyText, which cuts it to its field's size, and gives the record to
 * the caller, or null when galloc yields nothing.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"

#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <cstring>

namespace
{
// Copies text into a field of size bytes, always leaving a terminating zero.
template <size_t tSize> void CopyText(char (&field)[tSize], const char* text)
{
    std::strncpy(field, text, tSize - 1);
}
} // namespace

GABOUT* GNewAbout(const GAboutValues& values)
{
    auto* about = static_cast<GABOUT*>(galloc(sizeof(GABOUT)));
    if (about == nullptr)
        return nullptr;
    about->code = values.code;
    about->size = kGAboutSize;
    about->libraryVersion = kPictavoLibraryVersion;
    about->flags = values.flags;
    about->firstNumber = values.firstNumber;
    about->secondNumber = values.secondNumber;
    about->fileType = values.fileType;
    about->creator = values.creator;
    int slot = 0;
    // Extensions after the eighth are dropped without notice.
    for (const char* extension : values.extensions)
        if (slot < 8)
            CopyText(about->extensions[slot++], extension);
    CopyText(about->version, values.version);
    CopyText(about->shortName, values.shortName);
    CopyText(about->name, values.name);
    CopyText(about->longName, values.longName);
    // Highest byte first on any machine: 0x01020304 is stored as 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i)
        about->finalWord[i] = uint8(values.finalWord >> (8 * (3 - i)));
    return about;
}
