#pragma once
#include "VQMUI/Residents/MyZellExportScrambling.h"

#include <string>
#include <vector>

// Families as the other game exports them, for the resident pool's tests and
// its fuzz target's seeds.
namespace MyZellExports
{
// One family member's keys in an export.
struct tMember
{
    std::string name;
    std::string gender = "Male";
    std::string zodiac = "Aries";
    std::string guid = "31";
};

// The settings text of a family whose web pages are in webPages (no
// "WebPages" line when empty).
inline std::string FamilyText(const std::string& webPages, const std::vector<tMember>& members,
                              const std::string& count = "")
{
    std::string text = "[FamilyDescription]\n";
    if (!webPages.empty())
        text += "WebPages = " + webPages + "\n";
    text += "[FamilyInfo]\nzells_family_name = Stone\n";
    text += "zells_family_nummembers = " + (count.empty() ? std::to_string(members.size()) : count) + "\n";
    for (size_t i = 0; i < members.size(); ++i)
    {
        const std::string prefix = "zells_familymember" + std::to_string(i + 1) + "_";
        text += prefix + "name = " + members[i].name + "\n" + prefix + "gender = " + members[i].gender +
                "\n" + prefix + "zodiac = " + members[i].zodiac + "\n" + prefix +
                "guid = " + members[i].guid + "\n";
    }
    return text;
}

// The bytes of an export file as the other game writes it.
inline std::vector<uint8> ExportBytes(const std::string& text)
{
    std::vector<uint8> bytes(text.begin(), text.end());
    nsMyZellExport::Scramble(bytes);
    bytes.insert(bytes.end(), {0x12, 0x34, 0x56, 0x78});
    return bytes;
}

} // namespace MyZellExports
