/*
 * Runs short layout texts through the interpreter and compares the calls that reach a recording
 * target, line by line and in order. The fixture gives the interpreter three words and the target,
 * and Run returns the log of one text. Further tests cover the class director, the vocabulary by
 * itself, and runs from files and from resource records, where a refusal has to leave the log
 * empty.
 */
#include "HBFrame/Game/HBScript/cHBScriptTerp.h"
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBScript/cHBScriptVocab.h"
#include "HBFrame/Game/HBScript/cIHBScriptCompilingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptInterpretingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptTarget.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Writes every call it gets as one line of text.
class RecordingTarget : public cIHBScriptTarget,
                        public cIHBScriptInterpretingTarget,
                        public cIHBScriptCompilingTarget
{
public:
    // Every base carries its own cIHBUnknown part, so the pointer stored in out has to be cast to
    // exactly the interface asked for; the interpreter reads it back as that type. The plain
    // cIHBUnknown request is answered through cIHBScriptTarget.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBScriptTarget::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIHBScriptTarget*>(this);
        else if (iid == cIHBScriptInterpretingTarget::kIID)
            *out = static_cast<cIHBScriptInterpretingTarget*>(this);
        else if (iid == cIHBScriptCompilingTarget::kIID)
            *out = static_cast<cIHBScriptCompilingTarget*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefs; }
    // Counts but does not delete, because the target is a member of the fixture and not a heap
    // object.
    uint32 Release() override { return --mRefs; }

    bool ScriptBegin(cIHBScriptTerp*) override { return Log("begin"); }
    bool ScriptEnd(cIHBScriptTerp*, bool ok) override { return Log(ok ? "end ok" : "end fail"); }
    bool ScriptLiteral(cIHBScriptTerp*, cIHBString* text) override
    {
        return Log("literal [" + std::string(text->ToChar()) + "]");
    }
    bool BeginExecuteTag(cIHBScriptTerp* terp, uint32 tagID) override
    {
        // With mNestedText set, a second run is started while the outer one is inside this
        // callback. Its calls, if it made some, would stand in the log before the open line.
        if (mNestedText)
            mNestedResult = terp->ExecuteScriptString(cJXString(mNestedText));
        return Log("open " + std::to_string(tagID));
    }
    bool EndExecuteTag(cIHBScriptTerp*, uint32 tagID) override
    {
        return Log("close " + std::to_string(tagID));
    }
    bool ApplyProperty(cIHBScriptTerp*, uint32 id, cIHBVariant* value) override
    {
        return Log("apply " + std::to_string(id) + "=" + Describe(value));
    }
    bool ScriptTag(cIHBScriptTerp*, uint32 tagID, cHBScriptParameterList& parameters) override
    {
        std::string line = "tag " + std::to_string(tagID);
        for (const cHBScriptParameter& parameter : parameters)
            line += " " + std::to_string(parameter.mID) + "=" + Describe(parameter.mpValue);
        return Log(line);
    }

    static std::string Describe(cIHBVariant* value)
    {
        // Strings get single quotes, so the number 5 and the text '5' differ in the log, and a
        // missing value reads none.
        if (!value)
            return "none";
        if (value->GetType() == tagJXVariant::kUint32)
            return std::to_string(value->GetValUint32());
        cJXString text;
        value->GetValString(text);
        return "'" + std::string(text.ToChar()) + "'";
    }

    std::vector<std::string> mLog;
    const char* mNestedText = nullptr;
    // Starts as true, so a false afterwards shows that the nested run was tried and refused.
    bool mNestedResult = true;
    uint32 mRefs = 0;

private:
    bool Log(const std::string& line)
    {
        mLog.push_back(line);
        return true;
    }
};

class ScriptTerpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mTerp = new cHBScriptTerp();
        // The words go to the interpreter's own vocabulary, as nothing has been pushed. In the
        // logs 100 therefore stands for tag, 1 for a and 2 for b.
        mTerp->AddToken(cJXString("tag"), 100u);
        mTerp->AddToken(cJXString("a"), 1u);
        mTerp->AddToken(cJXString("b"), 2u);
        mTerp->SetScriptTarget(static_cast<cIHBScriptTarget*>(&mTarget));
    }
    // Makes the interpreter give up its references while mTarget still exists.
    void TearDown() override { mTerp->SetScriptTarget(nullptr); }

    std::vector<std::string> Run(const char* text, bool expectOk = true)
    {
        // Cleared for each text, so that the positions used with at() count from the begin line of
        // this run.
        mTarget.mLog.clear();
        EXPECT_EQ(expectOk, mTerp->ExecuteScriptString(cJXString(text))) << text;
        return mTarget.mLog;
    }

    RecordingTarget mTarget;
    cJXAutoRefCount<cHBScriptTerp> mTerp;
};

using Log = std::vector<std::string>;

TEST_F(ScriptTerpTest, TagWithValuedAndBareParametersReportsInOrder)
{
    // A parameter is applied once the next word or '>' completes it; the whole tag follows its
    // closing call.
    EXPECT_EQ(Run("<tag a=1 b>"), (Log{"begin", "open 100", "apply 1=1", "apply 2=none", "close 100",
                                       "tag 100 1=1 2=none", "end ok"}));
}

TEST_F(ScriptTerpTest, ParameterForms)
{
    EXPECT_EQ(Run("<tag a = \"x y\" b=2>"), (Log{"begin", "open 100", "apply 1='x y'", "apply 2=2",
                                                 "close 100", "tag 100 1='x y' 2=2", "end ok"}));
    // Both values of the repeated a stay in the list, in text order. Position 5 is the tag line,
    // after begin, open, two apply lines and close.
    EXPECT_EQ(Run("<tag a=1 a=2>").at(5), "tag 100 1=1 1=2");
    // Inside quotes a doubled double quote stands for one.
    EXPECT_EQ(Run("<tag a=\"say \"\"hi\"\"\" b=\"\">").at(5), "tag 100 1='say \"hi\"' 2=''");
    EXPECT_EQ(Run("<tag a=(0,0,100,20)>").at(2), "apply 1='(0,0,100,20)'");
    // A vocabulary word as a value gives its value, never its text.
    EXPECT_EQ(Run("<tag a=b>").at(2), "apply 1=2");
}

TEST_F(ScriptTerpTest, NumberRule)
{
    // 1e3 is read in base 16, as 256 + 224 + 3 = 483, since it holds a letter from a to f. 12px
    // stops at the p, 08 is not octal, and -5 stays text for want of a leading digit. The overlong
    // number gives all ones in the low 32 bits, 4294967295.
    const struct
    {
        const char* word;
        const char* expected;
    } cases[] = {{"0x10", "16"},
                 {"16", "16"},
                 {"10", "10"},
                 {"1f", "31"},
                 {"1F", "31"},
                 {"1e3", "483"},
                 {"12px", "12"},
                 {"08", "8"},
                 {"-5", "'-5'"},
                 {"zz", "'zz'"},
                 {"99999999999999999999", "4294967295"}};
    for (const auto& c : cases)
    {
        const std::string text = std::string("<tag a=") + c.word + ">";
        EXPECT_EQ(Run(text.c_str()).at(2), std::string("apply 1=") + c.expected) << c.word;
    }
    // Names resolve the same way.
    EXPECT_EQ(Run("<0x64 0x2=3>").at(2), "apply 2=3");
}

TEST_F(ScriptTerpTest, VocabularyWordIsNeverReadAsNumber)
{
    // Read as a number, 1A would be 26; the translation 7 has to win both as a name and as a
    // value, in either case of the letter.
    mTerp->AddToken(cJXString("1A"), 7u);
    mTerp->AddToken(cJXString("txt"), cJXAutoRefCount<cIHBVariant>(new cJXVariant(cJXString("hi"))));
    EXPECT_EQ(Run("<tag 1a=1A>").at(2), "apply 7=7");
    // A word translated to anything but a uint32 is no name: the tag is skipped.
    EXPECT_EQ(Run("<txt a=1>"), (Log{"begin", "end ok"}));
}

TEST_F(ScriptTerpTest, LiteralsAndEmptyTags)
{
    // The blank before the tag and the line break after it belong to the literals, and the quotes
    // stay in the text. The empty tag at the end makes no call.
    EXPECT_EQ(Run("hello \"q\" <tag>\n<>"), (Log{"begin", "literal [hello \"q\" ]", "open 100", "close 100",
                                                 "tag 100", "literal [\n]", "end ok"}));
    EXPECT_EQ(Run("<>"), (Log{"begin", "end ok"}));
}

TEST_F(ScriptTerpTest, SyntaxErrorsEndTheRun)
{
    // In turn: '=' and a quoted text in place of a tag name, '=' without a name, '>' in place of a
    // value, '<' inside a tag, and '<' followed by another '<'.
    for (const char* text : {"<=>", "<\"x\">", "<tag =1>", "<tag a=>", "<tag a=1 <tag>", "<tag>< <tag>"})
    {
        const Log log = Run(text, false);
        // The target still hears of the end after an error.
        EXPECT_EQ(log.back(), "end fail") << text;
        // In the fifth text a=1 is still pending when the second '<' arrives, so its tag must not
        // be reported.
        EXPECT_EQ(std::count(log.begin(), log.end(), "tag 100 1=1"), 0) << text;
    }
    // Nothing after the error reaches the target.
    EXPECT_EQ(Run("<=> <tag>", false), (Log{"begin", "end fail"}));
}

TEST_F(ScriptTerpTest, UnknownTagsAndParametersAreSkipped)
{
    // The open line directly after begin shows that the '>' in the quotes did not end the skipped
    // tag; otherwise the rest would have appeared as a literal.
    EXPECT_EQ(Run("<zz x=\"y>z\"><tag>").at(1), "open 100");
    // q with its value and the bare r both vanish, and a between them is kept.
    EXPECT_EQ(Run("<tag q=5 a=1 r>").at(4), "tag 100 1=1");
}

TEST_F(ScriptTerpTest, TextEndingInsideTagSucceedsWithoutClosing)
{
    // No '>' or further word completes the parameter, so there is no apply line either.
    EXPECT_EQ(Run("<tag a=1"), (Log{"begin", "open 100", "end ok"}));
    EXPECT_EQ(Run("<tag a=\"open quote"), (Log{"begin", "open 100", "end ok"}));
    EXPECT_EQ(Run("<tag a=\""), (Log{"begin", "open 100", "end ok"}));
    // The next run starts clean.
    EXPECT_EQ(Run("<tag b>").at(4), "tag 100 2=none");
}

TEST_F(ScriptTerpTest, NestedRunIsRefusedWithoutCallbacks)
{
    // The log has to look as if no nested run had been tried: the refusal must not disturb the
    // state of the outer run.
    mTarget.mNestedText = "<tag a=9>";
    EXPECT_EQ(Run("<tag a=1>"),
              (Log{"begin", "open 100", "apply 1=1", "close 100", "tag 100 1=1", "end ok"}));
    EXPECT_FALSE(mTarget.mNestedResult);
}

TEST_F(ScriptTerpTest, VocabularyStack)
{
    // The pushed vocabulary holds a alone, so a becomes 50 while tag is still found in the one
    // below. After the pop a is 1 again.
    cJXAutoRefCount<cIHBScriptVocab> upper(new cHBScriptVocab());
    upper->AddTranslation(cJXString("A"), 50u);
    // The interpreter's own vocabulary cannot be popped.
    EXPECT_FALSE(mTerp->PopVocabulary());
    EXPECT_FALSE(mTerp->PushVocabulary(nullptr));
    ASSERT_TRUE(mTerp->PushVocabulary(upper));
    EXPECT_EQ(Run("<tag a=1>").at(2), "apply 50=1");
    EXPECT_TRUE(mTerp->PopVocabulary());
    EXPECT_EQ(Run("<tag a=1>").at(2), "apply 1=1");
}

TEST(ScriptDirectorTest, MakesInterpretersAndVocabularies)
{
    cJXAutoRefCount<cIHBScriptTerp> terp;
    cJXAutoRefCount<cIHBScriptVocab> vocab;
    // Each object is asked for by class ID and handed out through its interface.
    EXPECT_TRUE(GetHBScriptCOMDirector()->GetClassObject(cHBScriptTerp::kCLSID, cIHBScriptTerp::kIID,
                                                         terp.AsPPVoidParam()));
    EXPECT_TRUE(GetHBScriptCOMDirector()->GetClassObject(cHBScriptVocab::kCLSID, cIHBScriptVocab::kIID,
                                                         vocab.AsPPVoidParam()));
    EXPECT_TRUE(terp && vocab);
    EXPECT_EQ(GetHBScriptCOMDirector()->GetDirectorID(), 0xFA2E78C2u);
}

TEST(ScriptVocabTest, WordsIgnoreAsciiCase)
{
    cJXAutoRefCount<cHBScriptVocab> vocab(new cHBScriptVocab());
    EXPECT_TRUE(vocab->AddTranslation(cJXString("Word"), 1u));
    // The second spelling is the same word, so the call is refused and the value 1 stays, as the
    // lookup below confirms.
    EXPECT_FALSE(vocab->AddTranslation(cJXString("WORD"), 2u));
    cJXAutoRefCount<cIHBVariant> value;
    ASSERT_TRUE(
        vocab->GetTranslation(cJXString("word"), reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())));
    EXPECT_EQ(value->GetValUint32(), 1u);
    EXPECT_TRUE(vocab->RemoveTranslation(cJXString("wOrD")));
    EXPECT_FALSE(vocab->RemoveTranslation(cJXString("word")));
    EXPECT_TRUE(vocab->Clear());
}

TEST_F(ScriptTerpTest, FileRunsAndRefusals)
{
    const std::string path = testing::TempDir() + "terp_layout.txt";
    {
        std::ofstream file(path, std::ios::binary);
        // The second tag lies behind the NUL and must leave no line in the log.
        file << "<tag a=3>" << '\0' << "<tag a=4>";
    }
    mTarget.mLog.clear();
    EXPECT_TRUE(mTerp->ExecuteScriptFile(cJXString(path.c_str())));
    // The NUL ends the text.
    EXPECT_EQ(mTarget.mLog, (Log{"begin", "open 100", "apply 1=3", "close 100", "tag 100 1=3", "end ok"}));

    // An empty file is refused, whereas an empty resource record runs as an empty text.
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    mTarget.mLog.clear();
    EXPECT_FALSE(mTerp->ExecuteScriptFile(cJXString(path.c_str())));
    EXPECT_FALSE(mTerp->ExecuteScriptFile(cJXString((path + ".missing").c_str())));
    EXPECT_FALSE(mTerp->ExecuteScriptFile(cJXString(testing::TempDir().c_str()))) << "a folder";
    // Beyond what a 32-bit length can say: refused, never read into a short buffer.
    ASSERT_EQ(truncate(path.c_str(), 0x100000010LL), 0);
    // The size 0x100000010 cut to 32 bits would be 16, which would pass for a small file.
    EXPECT_FALSE(mTerp->ExecuteScriptFile(cJXString(path.c_str())));
    // The refusals come before ScriptBegin, so the target has heard nothing.
    EXPECT_TRUE(mTarget.mLog.empty());
    std::remove(path.c_str());
}

TEST_F(ScriptTerpTest, ResourceRunsAndRefusals)
{
    const cHBPersistResourceKey layout(0, 0x96A006B0, 1);
    const cHBPersistResourceKey missing(0, 0x96A006B0, 2);
    mTarget.mLog.clear();
    // Runs before the framework below is started, so the service lookup finds no manager.
    EXPECT_FALSE(mTerp->ExecuteScriptResource(layout)) << "no resource manager";

    TestFramework framework;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(framework.Start(manager));
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    const std::string text = "<tag a=6>";
    segment->Put(layout, {text.begin(), text.end()});
    manager->RegisterDBSegment(*segment);

    const cHBPersistResourceKey empty(0, 0x96A006B0, 3);
    // A record of size 0 skips the read and runs as an empty text, which gives begin and end with
    // nothing between.
    segment->Put(empty, {});
    EXPECT_TRUE(mTerp->ExecuteScriptResource(empty));
    EXPECT_EQ(mTarget.mLog, (Log{"begin", "end ok"}));
    mTarget.mLog.clear();
    // A key without a record is refused before the target is told of a run.
    EXPECT_FALSE(mTerp->ExecuteScriptResource(missing));
    EXPECT_TRUE(mTarget.mLog.empty());
    EXPECT_TRUE(mTerp->ExecuteScriptResource(layout));
    EXPECT_EQ(mTarget.mLog, (Log{"begin", "open 100", "apply 1=6", "close 100", "tag 100 1=6", "end ok"}));
}
} // namespace
