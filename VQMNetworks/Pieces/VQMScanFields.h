#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <span>
#include <string>
#include <string_view>

// A line of fields separated by commas, read as a scanf-style format of the
// same shape would read it (" %lx , %d , %64[^, ]" and so on): spaces around
// the fields and the commas are skipped, and reading stops at the first
// field or comma that does not match. Numbers of any length are read without
// overflow; names are cut at their width.
enum class eScanField
{
    kHex,     // optional sign, optional 0x, hexadecimal digits
    kDecimal, // optional sign, decimal digits
    kName,    // up to kScanNameWidth characters other than comma and space
};
inline constexpr size_t kScanNameWidth = 64;

struct tScannedField
{
    // Numbers as the format's 32-bit target receives them.
    uint32 mNumber = 0;
    std::string mName;
};

// How many fields matched; out holds at least as many entries as kinds.
size_t VQMScanFields(std::string_view text, std::span<const eScanField> kinds, std::span<tScannedField> out);
