// The resident's life texts in the generated data folder, as the resident
// asks for them.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(GameDataResidentTexts, TheResidentFindsItsJobHealthAndUnemploymentTexts)
{
    cWrittenDataPackage data("-resident-texts", "English/Texts.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    WL::spRM = data.Manager();
    std::vector<std::pair<uint32, uint32>> texts;
    for (uint32 instance : {0x6A662504u, cVQMMyZell::kUnemployedText, cVQMMyZell::kRetiredText, 0x2A7877E7u,
                            0x0A7877F2u, 0xEA4018D3u})
        texts.emplace_back(cVQMMyZell::kTextGroup, instance);
    // The statistics' job titles, three for each wealth and one more for a
    // poor farm hand, and the three health words.
    for (uint32 instance = 0x8A538A5E; instance <= 0x8A538A67; ++instance)
        texts.emplace_back(cVQMMyZell::kTextGroup, instance);
    texts.emplace_back(cVQMMyZell::kQuotientTextGroup, 0x0A5FE2DFu);
    texts.emplace_back(cVQMMyZell::kAdviceTextGroup, 0xAA317340u);
    texts.emplace_back(cVQMMyZell::kQuotientTextGroup, 0x6A5FE294u);
    for (const auto& [group, instance] : texts)
    {
        cJXString text;
        EXPECT_TRUE(VQMLoadString(text, group, instance, nullptr)) << std::hex << group << " " << instance;
        EXPECT_GT(text.Strlen(), 0u) << std::hex << group << " " << instance;
    }
    WL::spRM = nullptr;
}
