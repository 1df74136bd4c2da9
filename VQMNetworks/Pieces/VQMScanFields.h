#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>
#include <string_view>

// A line of fields separated by commas, read as a scanf-style format of the
// same shape would read it (" %lx , %d , %64[^, ]" and so on): spaces around
// the fields and the commas are skipped, and reading stops at the first
// field or comma that does not match. Numbers of any length are read without
// overflow; names are cut at their width. The 32-bit kinds do not match a
// number their target cannot hold.
enum class eScanField
{
    kHex,              // optional sign, optional 0x, hexadecimal digits
    kDecimal,          // optional sign, decimal digits
    kName,             // up to kScanNameWidth characters other than comma and space
    kHex32AfterPrefix, // "0x" written out, then as kHex within 32 bits of magnitude
    kInt32,            // as kDecimal, within the signed 32-bit range
    // Optional sign, then hexadecimal after 0x, octal after 0, else decimal;
    // within the signed or unsigned 32-bit range.
    kInteger32,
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
