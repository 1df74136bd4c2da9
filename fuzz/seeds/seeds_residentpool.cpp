// Seeds of the resident pool target: caches from the pool's tests (whole,
// cut short, with a portrait name leading out of the folder), and families
// scrambled as the other game exports them (whole, without their web pages,
// with a count past their members, with an unknown sign, with web pages
// that lead out of the other game's folder by backslashes).
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Residents/MyZellCacheFile.h"
#include "VQMUI/tests/MyZellExports.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <string>
#include <vector>

namespace seeds_residentpool
{
namespace
{
using namespace MyZellExports;

constexpr uint8 kCache = 0;
constexpr uint8 kExport = 1;

struct tRecord
{
    const char* name;
    bool male;
    uint8 sign;
    const char* portrait;
};

std::vector<uint8> Seed(uint8 kind, std::vector<uint8> bytes)
{
    bytes.insert(bytes.begin(), kind);
    return bytes;
}

std::vector<uint8> Cache(const std::vector<tRecord>& records, size_t cut = 0)
{
    std::vector<uint8> bytes = nsMyZellCache::Header();
    for (const tRecord& record : records)
        nsMyZellCache::AppendRecord(bytes, cJXString(record.name), record.male, record.sign,
                                    cJXString(record.portrait));
    bytes.resize(bytes.size() - cut);
    return Seed(kCache, bytes);
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    const std::vector<tRecord> records{{"Ann B", true, 3, "Ann_1"}, {"Bo", false, 11, "Bo_2"}};
    folder.Write("cache-whole", Cache(records));
    folder.Write("cache-cut-short", Cache(records, 3));
    folder.Write("cache-leading-out", Cache({{"A", false, 0, "../ex"}, {"B", true, 200, "b"}}));
    const std::vector<tMember> family{{"Ann", "Male", "Gemini", "31"},
                                      {"Bo", "Female", "Pisces", "4000000000"},
                                      {"Cy", "male", "Dragon", "7"}};
    folder.Write("export-family", Seed(kExport, ExportBytes(FamilyText("Stones", family))));
    folder.Write("export-no-webpages", Seed(kExport, ExportBytes(FamilyText("", family))));
    folder.Write("export-count-past-members",
                 Seed(kExport, ExportBytes(FamilyText("Stones/", family, "99"))));
    folder.Write("export-short", Seed(kExport, {1, 2, 3}));
    // Read as the file layer reads it, this leads out of the installation.
    folder.Write("export-webpages-leading-out-by-backslashes",
                 Seed(kExport, ExportBytes(FamilyText("..\\..\\..\\Outside", family))));
}
} // namespace seeds_residentpool

QM_FUZZ_SEEDS_ENTRY(residentpool)
