// The resident's life texts in the generated data folder, as the resident
// asks for them.
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

TEST(GameDataResidentTexts, TheResidentFindsItsJobAndUnemploymentTexts)
{
    cWrittenDataPackage data("-resident-texts", "English/Texts.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    WL::spRM = data.Manager();
    for (uint32 instance : {0x6A662504u, cVQMMyZell::kUnemployedText, cVQMMyZell::kRetiredText, 0x2A7877E7u,
                            0x0A7877F2u, 0xEA4018D3u})
    {
        cJXString text;
        EXPECT_TRUE(VQMLoadString(text, cVQMMyZell::kTextGroup, instance, nullptr)) << std::hex << instance;
        EXPECT_GT(text.Strlen(), 0u) << std::hex << instance;
    }
    WL::spRM = nullptr;
}
