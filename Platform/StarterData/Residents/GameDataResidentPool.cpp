/*
 * Writes the one built-in resident: an exemplar with its properties, its portrait, and the texts
 * that go with them. The three writers are linked by shared keys, since the exemplar names the
 * portrait's instance and the key of the name text, and the other two store resources under those.
 * The character is complete only when all three have succeeded.
 */
#include "Platform/StarterData/Residents/GameDataResidentPool.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kPortraitType = 0x856DDBAC;
constexpr uint32 kPortraitGroup = 0x46A006B0;
// The order has to match cIVQMMyZellPool::kZodiacStringIDs, as one index reads both: index 4
// stores Leo. A missing entry would still compile and leave a null pointer at the end.
constexpr const char* kSignTexts[cIVQMMyZellPool::kZodiacSignCount] = {
    "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
constexpr const char* kMaleWord = "Male";
} // namespace

bool WriteResidentPoolExemplar(cPackageWriter& package, std::string& error)
{
    using Pool = cVQMMyZellPool;
    const bool written = package.Exemplar(
        {cIKZResExemplar::kType, Pool::kExemplarGroup, kBuiltInResidentInstance},
        [](cKZResExemplar& record)
        {
            cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kExemplarTypeProperty, Pool::kExemplarType);
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kBitmapIDProperty, kBuiltInResidentPortrait);
            // The name is given twice, here as a text key and below as a plain string. The key
            // must stay the one WriteResidentPoolTexts uses, which puts the name in the zodiac
            // group beside the signs.
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kNameKeyProperty,
                                              std::vector<uint32>{kVQMTextResourceType,
                                                                  Pool::kZodiacStringGroup,
                                                                  kBuiltInResidentNameText});
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kNameProperty, cJXString(kBuiltInResidentName));
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kMaleProperty, false);
            cKZPropertyHelp::SetPropertyValue(holder, Pool::kZodiacSignProperty, kBuiltInResidentSign);
        });
    return written || (error = "cannot write the built-in resident's exemplar", false);
}

bool WriteResidentPoolPortrait(cPackageWriter& package, std::string& error)
{
    // Passing one colour twice turns the two-colour picture into a flat one.
    const cJXAutoRefCount<cIHBBuffer> portrait =
        TwoColourPicture(kBuiltInResidentPortraitWidth, kBuiltInResidentPortraitHeight, kBuiltInResidentRGB,
                         kBuiltInResidentRGB);
    return package.Picture({kPortraitType, kPortraitGroup, kBuiltInResidentPortrait}, portrait) ||
           (error = "cannot write the built-in resident's portrait", false);
}

bool WriteResidentPoolTexts(cPackageWriter& package, std::string& error)
{
    bool written =
        package.Text({kVQMTextResourceType, cIVQMMyZellPool::kZodiacStringGroup, kBuiltInResidentNameText},
                     kBuiltInResidentName) &&
        package.Text({kVQMTextResourceType, cVQMMyZellPool::kMaleWordGroup, cVQMMyZellPool::kMaleWordID},
                     kMaleWord);
    // Testing written first skips the signs if the name or the word failed, and ends the loop at
    // the first sign that fails.
    for (uint32 sign = 0; written && sign < cIVQMMyZellPool::kZodiacSignCount; ++sign)
        written = package.Text({kVQMTextResourceType, cIVQMMyZellPool::kZodiacStringGroup,
                                cIVQMMyZellPool::kZodiacStringIDs[sign]},
                               kSignTexts[sign]);
    return written || (error = "cannot write the resident pool's texts", false);
}
} // namespace GameDataFolder
