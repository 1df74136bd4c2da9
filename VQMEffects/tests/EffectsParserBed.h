#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/TestCollection.h"
#include "VQMRes/Parser/cFileParser.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// An effects manager that keeps its collection and makes plain visual
// effects of the names the collection knows.
class cParserManager : public cIVQMEffectsManager
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMEffectsCollection::kIID)
            return false;
        *out = static_cast<cIVQMEffectsCollection*>(&mCollection);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HasVisualEffect(const char* name) const override
    {
        return const_cast<cTestCollection&>(mCollection).GetEffectDescription(name, nullptr);
    }
    bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) override
    {
        if (!HasVisualEffect(name))
            return false;
        cVQMVisualEffect* effect = new cVQMVisualEffect(&mOwner);
        effect->AddRef();
        mMade.emplace_back(effect);
        *out = effect;
        return true;
    }
    bool CreateVisualEffect(uint32, uint32, cIVQMVisualEffect**) override { return false; }
    void GetStatsString(cJXString&) override {}
    cIVQMEffectMaps* GetEffectMaps() override { return nullptr; }
    float GetTallestBuildingAltitude() const override { return 0.0f; }
    void FinalRelease() override {}

    cTestCollection mCollection;
    cCountingOwner mOwner;
    std::vector<cJXAutoRefCount<cVQMVisualEffect>> mMade;
};

// An effects parser over a manager double, fed text through the file
// driver as the game feeds it "main.fx".
class cEffectsParserBed
{
public:
    cEffectsParserBed()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-fx-XXXXXX";
        if (::mkdtemp(pattern.data()))
            mFolder = pattern + "/";
        mParser = new cVQMEffectsParser;
        mParser->SetManager(&mManager);
    }
    ~cEffectsParserBed()
    {
        mFiles = nullptr;
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder);
    }
    cEffectsParserBed(const cEffectsParserBed&) = delete;
    cEffectsParserBed& operator=(const cEffectsParserBed&) = delete;

    // "Successfully parsed N lines" or the error with its file and line.
    std::string Parse(const std::string& text, const char* name = "main.fx")
    {
        const std::string path = mFolder + name;
        std::ofstream(path, std::ios::binary) << text;
        // The driver shuts its parser down when it goes, as the game's does
        // when the manager ends; the parse's test effects live until then.
        mFiles = nullptr;
        mFiles = new nKZRes::cFileParser;
        mFiles->Init();
        mFiles->SetParser(mParser->AsCommandParser());
        mFiles->AddInputFilePath(path.c_str(), nKZRes::cIFileParser::kRequired);
        mFiles->ParseFiles();
        return mFiles->ErrorString().ToChar();
    }
    // Whether the text parsed to its end.
    bool Parses(const std::string& text) { return Parse(text).rfind("Successfully parsed", 0) == 0; }

    cVQMEffectDescription Effect(const char* name)
    {
        cVQMEffectDescription found;
        mManager.mCollection.GetEffectDescription(name, &found);
        return found;
    }
    // The components of the effect, in the order of the text.
    std::vector<cVQMEffectDescription::cDescriptionRec> Components(const char* name)
    {
        return Effect(name).mComponents;
    }

    cParserManager mManager;
    cJXAutoRefCount<cVQMEffectsParser> mParser;
    cJXAutoRefCount<nKZRes::cFileParser> mFiles;
    std::string mFolder;
};
