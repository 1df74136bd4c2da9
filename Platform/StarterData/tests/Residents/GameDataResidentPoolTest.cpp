// The built-in character of the generated data folder, as the resident pool
// reads it, with the sign and gender texts an import needs.
#include "Platform/StarterData/Residents/GameDataResidentPool.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include <gtest/gtest.h>

TEST(GameDataResidentPool, ThePoolOffersTheBuiltInCharacterWithItsPortrait)
{
    // Three packages are needed together: the checks below draw on the character, its portrait and
    // the texts, and all of them go through the one manager.
    cWrittenDataPackage data("-resident-pool", {"Exemplars.dat", "UserInterface.dat", "English/Texts.dat"});
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.ReadExemplars());
    // The texts need a string factory registered for their type before VQMLoadString can turn them
    // into strings.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    WL::spRM = data.Manager();

    // The pool is pointed at a folder that should not exist, so the one template expected below
    // has to come from the packages and not from a resident saved on the machine.
    cJXAutoRefCount<cVQMMyZellPool> pool(new cVQMMyZellPool(cJXString("/nonexistent/")));
    cIVQMMyZellPool::tMyZellTemplateList list;
    pool->GetMyZellTemplates(list);
    // Asserted rather than expected, because the checks that follow index the first entry, which
    // an empty list would not have.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].name.ToChar(), GameDataFolder::kBuiltInResidentName);
    EXPECT_EQ(list[0].bitmapID, GameDataFolder::kBuiltInResidentPortrait);
    EXPECT_EQ(list[0].zodiacSign, GameDataFolder::kBuiltInResidentSign);
    EXPECT_FALSE(list[0].male);
    cHBPersistResourceKey portrait{0x856DDBAC, 0x46A006B0, GameDataFolder::kBuiltInResidentPortrait};
    // Only the key's presence is asked for; the picture is neither loaded nor decoded here.
    EXPECT_TRUE(data.Manager()->TestForKey(portrait));

    // Goes through the pool's own table of ids, so a sign without a text is reported by its
    // instance.
    for (uint32 instance : cIVQMMyZellPool::kZodiacStringIDs)
    {
        cJXString text;
        EXPECT_TRUE(VQMLoadString(text, cIVQMMyZellPool::kZodiacStringGroup, instance, nullptr))
            << std::hex << instance;
    }
    cJXString male;
    EXPECT_TRUE(VQMLoadString(male, cVQMMyZellPool::kMaleWordGroup, cVQMMyZellPool::kMaleWordID, nullptr));
    WL::spRM = nullptr;
}
