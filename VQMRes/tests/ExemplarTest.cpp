/*
 * Checks how exemplars and cohorts answer for properties, both their own and inherited ones,
 * without a cache involved. Lookups are answered from a flattened map that combines local
 * properties with those of the cohort chain, so several tests depend on when that map is rebuilt.
 * The last argument of the changing calls decides whether a message is posted, and one test
 * records those messages.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/tests/PostedMessages.h"
#include "VQMRes/tests/PropertyAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using Exemplar = cJXAutoRefCount<cKZResExemplar>;
using Cohort = cJXAutoRefCount<cKZResExemplarCohort>;
using Posted = cPostedMessages::Posted;

template <class T> cJXAutoRefCount<T> Made(const cHBPersistResourceKey& key = {})
{
    cJXAutoRefCount<T> made(new T);
    made->SetKey(key);
    return made;
}
} // namespace

TEST(Exemplar, LocalPropertiesWinOverTheCohortsAndRemovalShowsThemAgain)
{
    Cohort cohort = Made<cKZResExemplarCohort>();
    cohort->AddProperty(Uint32Property(7, 2), false);
    cohort->AddProperty(Uint32Property(8, 3), false);
    Exemplar exemplar = Made<cKZResExemplar>();
    exemplar->AddProperty(Uint32Property(7, 1), false);
    exemplar->SetCohort(cohort, false);
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();

    EXPECT_EQ(Answer(holder, 7), 1u);
    EXPECT_EQ(Answer(holder, 8), 3u);
    // Taking away the local 7 uncovers the cohort's value, so the answer goes from 1 to 2 instead
    // of disappearing.
    EXPECT_TRUE(exemplar->RemoveProperty(7, false));
    EXPECT_EQ(Answer(holder, 7), 2u);
    EXPECT_FALSE(exemplar->RemoveProperty(7, false));
    // Property 8 is only inherited at this point, and removal works on local properties alone.
    EXPECT_FALSE(exemplar->RemoveProperty(8, false));
    EXPECT_EQ(Answer(holder, 8), 3u);

    exemplar->AddProperty(Uint32Property(9, 4), false);
    exemplar->AddProperty(Uint32Property(8, 5), false);
    // Property 8 falls back from the local 5 to the cohort's 3, while 9 has no inherited value and
    // is gone.
    exemplar->RemoveAllProperties(false);
    EXPECT_EQ(Answer(holder, 8), 3u);
    EXPECT_EQ(Answer(holder, 9), std::nullopt);
}

TEST(Exemplar, TypedAdditionsAreLocalAtOnceButFoundOnlyAfterRegeneration)
{
    Exemplar exemplar = Made<cKZResExemplar>();
    // This overload takes a plain value and does not refresh the lookup map, unlike the one taking
    // a property object, whose additions are found immediately. Call GenerateCachedMap after using
    // it.
    exemplar->AsIKZPropertyHolder()->AddProperty(5, uint32(1), false);
    EXPECT_TRUE(exemplar->IsPropertyLocal(5));
    EXPECT_FALSE(exemplar->HasProperty(5));
    exemplar->GenerateCachedMap(nullptr);
    EXPECT_EQ(Answer(exemplar, 5), 1u);
}

TEST(Exemplar, AThreeLevelChainIsFlattened)
{
    Cohort grand = Made<cKZResExemplarCohort>();
    grand->AddProperty(Uint32Property(1, 10), false);
    Cohort cohort = Made<cKZResExemplarCohort>();
    cohort->SetParent(grand, false);
    cohort->AddProperty(Uint32Property(2, 20), false);
    Exemplar exemplar = Made<cKZResExemplar>();
    exemplar->SetCohort(cohort, false);

    // Property 1 comes from two levels up, through the cohort's own parent.
    EXPECT_EQ(Answer(exemplar, 1), 10u);
    EXPECT_EQ(Answer(exemplar, 2), 20u);
    EXPECT_EQ(exemplar->GetCohort(), static_cast<cIKZResExemplarCohort*>(cohort));
}

TEST(Exemplar, AParentThatLeadsBackIsRefused)
{
    Cohort a = Made<cKZResExemplarCohort>();
    Cohort b = Made<cKZResExemplarCohort>();
    b->SetParent(a, false);
    // b already has a as its parent, so accepting this would close a loop. The call is refused
    // without a return value and a keeps its null parent; a cohort naming itself is refused as
    // well. Once b is detached, the same link is allowed.
    a->SetParent(b, false);
    EXPECT_EQ(a->GetParent(), nullptr);
    a->SetParent(a, false);
    EXPECT_EQ(a->GetParent(), nullptr);
    b->SetParent(nullptr, false);
    a->SetParent(b, false);
    EXPECT_EQ(a->GetParent(), static_cast<cIKZResExemplarCohort*>(b));
}

TEST(Exemplar, ChangesWithNotifyArePostedWithGroupAndInstance)
{
    cPostedMessages messages;
    Exemplar exemplar = Made<cKZResExemplar>({cIKZResExemplar::kType, 0x11, 0x22});
    Cohort cohort = Made<cKZResExemplarCohort>({cIKZResExemplarCohort::kType, 0x33, 0x44});

    exemplar->AddProperty(Uint32Property(1, 1), true);
    cohort->AddProperty(Uint32Property(1, 1), true);
    exemplar->SetCohort(cohort, true);
    // Setting the cohort it already has changes nothing and posts nothing. The same holds for
    // RemoveAllProperties below, as the only local property is gone by then; six calls that ask
    // for notice thus give four messages.
    exemplar->SetCohort(cohort, true);
    exemplar->RemoveProperty(1, true);
    exemplar->RemoveAllProperties(true);
    exemplar->AddProperty(Uint32Property(2, 1), false);
    exemplar->RemoveProperty(2, false);

    EXPECT_EQ(messages.mPosted, (std::vector<Posted>{{0xC53D10AA, 0x11, 0x22},
                                                     {0x853D11F1, 0x33, 0x44},
                                                     {0xC53D10AA, 0x11, 0x22},
                                                     {0xC53D10AA, 0x11, 0x22}}));
}

TEST(Exemplar, AnswersOnlyItsThreeInterfaces)
{
    Exemplar exemplar = Made<cKZResExemplar>();
    cIKZResExemplar* asExemplar = exemplar;
    const struct
    {
        uint32 iid;
        bool answered;
    } cases[] = {{cIKZResExemplar::kIID, true},        {cIHBPersistResource::kIID, true},
                 {cIKZPropertyHolder::kIID, true},     {cIHBUnknown::kIID, false},
                 {cIKZResExemplarCohort::kIID, false}, {cIHBSerializable::kIID, false}};
    for (const auto& c : cases)
    {
        // Starts as a non-null address, so a refused query passes the check below only if it
        // writes null itself.
        void* out = &out;
        EXPECT_EQ(asExemplar->QueryInterface(c.iid, &out), c.answered) << std::hex << c.iid;
        EXPECT_EQ(out != nullptr, c.answered);
        if (out)
            static_cast<cIHBUnknown*>(static_cast<cIKZResExemplar*>(out))->Release();
    }
    // Each answered query adds a reference that the loop releases, so a count of 1 shows that
    // refused queries added none.
    EXPECT_EQ(exemplar->GetRefCount(), 1u);
}

TEST(Exemplar, TheDebugTagNamesTheKindAndName)
{
    Exemplar exemplar = Made<cKZResExemplar>();
    cJXString name("Clinic");
    exemplar->AddProperty(0x10, uint32(0), false);
    exemplar->AddProperty(0x20, name, false);
    // The two typed additions above are not found by lookups until the map is rebuilt, and the tag
    // needs both.
    exemplar->GenerateCachedMap(nullptr);
    cJXString tag;
    EXPECT_TRUE(exemplar->DebugInstanceTag(tag));
    // The value 0 in property 0x10 appears as "Other" and property 0x20 supplies the quoted name.
    // The leading space is part of the tag.
    EXPECT_STREQ(tag.ToChar(), " Exemplar (Other) 'Clinic'");
}
