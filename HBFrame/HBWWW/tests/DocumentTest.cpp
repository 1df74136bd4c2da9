/*
 * Checks what a document has before any page is parsed: its default fonts and sizes, and the
 * vocabulary, link colours and bullet images that all documents share as static members. Because
 * those statics outlive each document, the tests compare addresses, or sizes before and after, and
 * do not assume a fresh start.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

namespace
{
using HTMLDocument = ControlTestBed;

cJXAutoRefCount<cHTMLDocument> NewDocument()
{
    return cJXAutoRefCount<cHTMLDocument>(new cHTMLDocument);
}

TEST_F(HTMLDocument, StartsWithTheDefaultFontsAndSizes)
{
    cJXAutoRefCount<cHTMLDocument> document = NewDocument();
    uint32 sizes[9];
    // Filled with 99 so that the zeros after the seven sizes are known to be written by the call.
    // The result counts the sizes copied, which is also capped by the room given: 2 in the second
    // call.
    std::fill(std::begin(sizes), std::end(sizes), 99u);
    EXPECT_EQ(document->GetFontSizeTable(sizes, 9), 7);
    EXPECT_EQ(std::vector<uint32>(sizes, sizes + 9), (std::vector<uint32>{8, 10, 12, 14, 18, 24, 36, 0, 0}));
    EXPECT_EQ(document->GetFontSizeTable(sizes, 2), 2);
    cJXString face;
    uint32 size = 0;
    document->GetDefaultVariableWidthFontInfo(face, size);
    EXPECT_STREQ(face.ToChar(), "arial");
    EXPECT_EQ(size, 14u);
    document->GetDefaultFixedWidthFontInfo(face, size);
    EXPECT_STREQ(face.ToChar(), "courier new");
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(document->Body(), nullptr);
    EXPECT_FALSE(document->GetBaseURL(face));
    EXPECT_FALSE(document->IsInitialized());

    // A new table moves both default fonts to its fourth entry.
    const uint32 larger[] = {9, 11, 13, 16};
    document->SetFontSizeTable(larger, 4);
    document->GetDefaultFixedWidthFontInfo(face, size);
    EXPECT_EQ(size, 16u);
}

TEST_F(HTMLDocument, SharesOneVocabularyAndItsColoursResolveOnce)
{
    cJXAutoRefCount<cHTMLDocument> first = NewDocument();
    // The address of the first entry stands for the whole table: if a second document built the
    // list again, the entry would be expected to move.
    const auto* table = &*cHTMLDocument::sTagList.begin();
    const uint32 unvisited = cHTMLDocument::sUnvisitedLinkColor;
    // The test screen's native values are 0xFFRRGGBB.
    EXPECT_EQ(unvisited, 0xFF0000FFu);
    EXPECT_EQ(first->GetVisitedLinkColor(), 0xFF6420A4u);
    EXPECT_EQ(first->GetActiveLinkColor(), 0xFFC000FFu);
    EXPECT_TRUE(cHTMLDocument::sbStaticInited);

    cJXAutoRefCount<cHTMLDocument> second = NewDocument();
    EXPECT_EQ(&*cHTMLDocument::sTagList.begin(), table);
    EXPECT_EQ(cHTMLDocument::sTagList.size(), 160u);
    EXPECT_EQ(cHTMLDocument::sUnvisitedLinkColor, unvisited);
}

TEST_F(HTMLDocument, BulletsOfOneKindShareOneImage)
{
    cJXAutoRefCount<cHTMLDocument> first = NewDocument(), second = NewDocument();
    ASSERT_TRUE(first->Init(nullptr, nullptr, cJXString("vqm://tips/")));
    ASSERT_TRUE(second->Init(nullptr, nullptr, cJXString()));
    // Other tests may have filled the shared cache already, so only its growth is checked: one
    // entry for the disc and one for the square, though three bullets are made.
    const size_t cached = cHTMLDocument::sBulletBuffers.size();
    cJXAutoRefCount<cIHBBuffer> disc(first->CreateBullet(cHTMLDocument::kBulletDisc));
    // CreateBullet returns a reference that the caller owns. The smart pointer holds one of its
    // own, so the first is given back here.
    disc->Release();
    cJXAutoRefCount<cIHBBuffer> again(second->CreateBullet(cHTMLDocument::kBulletDisc));
    again->Release();
    cJXAutoRefCount<cIHBBuffer> square(second->CreateBullet(cHTMLDocument::kBulletSquare));
    square->Release();
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc, again);
    EXPECT_NE(disc, square);
    // Half the 14-pixel text across, in the text's colour.
    EXPECT_EQ(disc->Width(), 7u);
    EXPECT_EQ(disc->GetPixel(3, 3), cHTMLDocument::sColorDefault.load());
    EXPECT_EQ(square->GetPixel(0, 0), cHTMLDocument::sColorDefault.load());
    // A disc leaves the corners of its buffer transparent, while the square above is coloured
    // right up to (0, 0).
    EXPECT_TRUE(disc->IsPixelTransparent(0, 0));
    EXPECT_EQ(cHTMLDocument::sBulletBuffers.size(), cached + 2);

    cJXString base;
    EXPECT_TRUE(first->GetBaseURL(base));
    EXPECT_STREQ(base.ToChar(), "vqm://tips/");
}

} // namespace
