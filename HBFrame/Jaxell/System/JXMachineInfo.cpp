/*
 * Reads processor speed and memory sizes by scanning kernel text files under a given root.
 * ReadFile loads a file, FieldValue finds a "key: value" line in it and LeadingNumber parses the
 * number; a failure at any of these steps comes back as false, and the caller falls back or
 * reports nothing. Memory sizes go from KiB through bytes to whole MiB and are then rounded up to
 * fours.
 */
#include "HBFrame/Jaxell/System/JXMachineInfo.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace
{
// cpuinfo grows with the processor count; no real one comes near this.
constexpr size_t kMaxFileBytes = 4 << 20;
constexpr std::streamsize kChunkBytes = 64 << 10;
constexpr uint64 kBytesPerKiB = 1024;
constexpr uint64 kBytesPerMiB = 1 << 20;

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    // Kernel files report no size: read in chunks up to the limit.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.clear();
    std::string chunk(kChunkBytes, '\0');
    // A short last chunk puts the stream in a failed state, so the next read extracts nothing,
    // gcount is 0 and the loop ends.
    while (text.size() < kMaxFileBytes)
    {
        file.read(chunk.data(), kChunkBytes);
        if (file.gcount() <= 0)
            break;
        text.append(chunk.data(), size_t(file.gcount()));
    }
    // An empty file counts as not read, just like one that cannot be opened.
    return !text.empty();
}

std::string_view TrimSpaces(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The whole number at the start of text; a fraction after it is dropped.
bool LeadingNumber(std::string_view text, uint64& value)
{
    text = TrimSpaces(text);
    // Parsing stops at the first character that is no digit: "2400.123" gives 2400 and "16384 kB"
    // gives 16384. A minus sign or a number past 64 bits fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data();
}

// The value of the line "key: value" in text ("key" followed by blanks and a
// colon), or false when no line has that key or its value is no number.
bool FieldValue(std::string_view text, std::string_view key, uint64& value, size_t& from)
{
    // The caller owns from, and it moves past each line looked at, so repeated calls walk through
    // a key that occurs once per processor. After a last line without a newline it stands at
    // text.size() + 1, which also ends the loop.
    while (from < text.size())
    {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(from, end - from);
        from = end + 1;
        const size_t colon = line.find(':');
        // The whole trimmed key must match, so "Inactive" does not pick up "Inactive(anon)". The
        // first match decides, even when its value is no number.
        if (colon != std::string_view::npos && TrimSpaces(line.substr(0, colon)) == key)
            return LeadingNumber(line.substr(colon + 1), value);
    }
    return false;
}

bool FirstFieldValue(std::string_view text, std::string_view key, uint64& value)
{
    size_t from = 0;
    return FieldValue(text, key, value, from);
}

uint64 KiBToBytes(uint64 kib)
{
    // Saturates instead of wrapping, so an absurdly large figure cannot turn into a small one.
    return kib > UINT64_MAX / kBytesPerKiB ? UINT64_MAX : kib * kBytesPerKiB;
}

uint32 RoundUpToFour(uint64 mib)
{
    // For other values, setting the two low bits of mib - 1 and adding 1 lands on a multiple of
    // four: 5 gives 4 | 3 = 7, then 8, while 8 gives 7, then 8 again.
    if (mib == 0)
        return 0;
    // Sizes past what 32 bits can say report the largest multiple of 4.
    return uint32(std::min<uint64>(((mib - 1) | 3) + 1, 0xFFFFFFFC));
}

uint32 MaxFrequencyFromCpufreq(const std::filesystem::path& cpus)
{
    uint64 highestKHz = 0;
    // With an error code the iterator does not throw: a missing folder ends the loop at once with
    // 0, which sends JXReadCPUSpeedMHz on to cpuinfo.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(cpus, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        // Needs "cpu" and then digits only: cpu0 and cpu12 pass, while neighbours such as cpufreq
        // and cpuidle are skipped.
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 ||
            !std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::string text;
        uint64 kHz = 0;
        if (ReadFile(entry->path() / "cpufreq" / "cpuinfo_max_freq", text) && LeadingNumber(text, kHz))
            highestKHz = std::max(highestKHz, kHz);
    }
    // kHz to MHz with the fraction cut: 3599999 gives 3599.
    return uint32(std::min<uint64>(highestKHz / 1000, UINT32_MAX));
}

uint32 HighestSpeedFromCpuinfo(const std::filesystem::path& cpuinfo)
{
    std::string text;
    if (!ReadFile(cpuinfo, text))
        return 0;
    uint64 highest = 0;
    uint64 mhz = 0;
    // from advances even when a value is malformed, so such a line is skipped and the loop still
    // ends.
    for (size_t from = 0; from < text.size();)
        if (FieldValue(text, "cpu MHz", mhz, from))
            highest = std::max(highest, mhz);
    return uint32(std::min<uint64>(highest, UINT32_MAX));
}
} // namespace

uint32 JXReadCPUSpeedMHz(const std::string& root)
{
    const std::filesystem::path base(root);
    const uint32 speed = MaxFrequencyFromCpufreq(base / "sys/devices/system/cpu");
    return speed != 0 ? speed : HighestSpeedFromCpuinfo(base / "proc/cpuinfo");
}

bool JXReadMemorySizes(const std::string& root, uint32& totalMiB, uint32& availableMiB)
{
    std::string text;
    uint64 totalKiB = 0;
    uint64 freeKiB = 0;
    uint64 inactiveKiB = 0;
    if (!ReadFile(std::filesystem::path(root) / "proc/meminfo", text) ||
        !FirstFieldValue(text, "MemTotal", totalKiB) || !FirstFieldValue(text, "MemFree", freeKiB))
        return false;
    // Kernels without the field count no inactive memory.
    FirstFieldValue(text, "Inactive", inactiveKiB);
    totalMiB = JXWholeMiBInFours(KiBToBytes(totalKiB));
    // Each part is cut to whole MiB before the sum: 2560 KiB free and 2560 KiB inactive count as 2
    // + 2 = 4 and stay 4, though 5 MiB together would have become 8.
    availableMiB = RoundUpToFour(KiBToBytes(freeKiB) / kBytesPerMiB + KiBToBytes(inactiveKiB) / kBytesPerMiB);
    return true;
}

uint32 JXWholeMiBInFours(uint64 bytes)
{
    return RoundUpToFour(bytes / kBytesPerMiB);
}

bool JXNameOrFallback(const std::string& name, cJXString& out, const cJXString* fallback,
                      const char* standard)
{
    if (!name.empty())
    {
        out.FromChar(name.data(), uint32(name.size()));
        return true;
    }
    if (fallback)
        out.Copy(*fallback);
    else
        out.FromChar(standard);
    return false;
}
