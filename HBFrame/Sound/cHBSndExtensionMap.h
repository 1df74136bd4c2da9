#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <string>
#include <string_view>

// File extensions to the class ID of their default data source. An
// extension is kept in lower case, without surrounding blanks or one
// leading dot, and the keys run in ascending byte order.
class cHBSndExtensionMap
{
public:
    // Empty when nothing is left of the extension.
    static std::string Normalise(std::string_view extension);

    bool Set(std::string_view extension, uint32 classId);
    bool Get(std::string_view extension, uint32& classId) const;
    uint32 Count() const { return static_cast<uint32>(mEntries.size()); }
    // The entry at a zero-based index in key order; null past the end.
    const std::pair<const std::string, uint32>* At(uint32 index) const;
    void Clear() { mEntries.clear(); }

private:
    std::map<std::string, uint32> mEntries;
};
