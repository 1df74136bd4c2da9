#pragma once
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutTestBed.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/cJXCountedInterface.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// The images and texts of layouts, by group and instance.
class cLayoutResourceFactory : public cJXCountedInterface<cIHBUIScriptServiceResourceFactory>
{
public:
    cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) override
    {
        const auto image = mImages.find(key);
        if (image == mImages.end())
            return nullptr;
        image->second->AddRef();
        return image->second;
    }
    cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey&) override { return nullptr; }
    bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) override
    {
        const auto text = mTexts.find(key);
        if (text == mTexts.end())
            return false;
        out.FromChar(text->second.c_str());
        return true;
    }

    // A new image of the size under the key.
    cIHBBuffer* Add(uint32 group, uint32 instance, uint32 width, uint32 height)
    {
        cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
        image->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
        return mImages[{kScriptImageResourceType, group, instance}] = image;
    }

    void AddText(uint32 group, uint32 instance, const char* text)
    {
        mTexts[{kScriptTextResourceType, group, instance}] = text;
    }

    std::map<cHBPersistResourceKey, cJXAutoRefCount<cIHBBuffer>> mImages;
    std::map<cHBPersistResourceKey, std::string> mTexts;
};

// The layout test bed with the UI script service running and answering
// images and texts from `resources`: layouts run as text and their windows join the main
// window, held until the test ends.
struct FamilyTestBed : LayoutTestBed
{
    void SetUp() override
    {
        LayoutTestBed::SetUp();
        cIHBSystemService* service = nullptr;
        ASSERT_TRUE(registry->GetClassObject(cHBUIScriptService::kCLSID, cIHBSystemService::kIID,
                                             reinterpret_cast<void**>(&service)));
        ASSERT_TRUE(framework.Start(service));
        scripts = dynamic_cast<cHBUIScriptService*>(service);
        service->Release();
        scripts->SetResourceFactory(resources);
    }
    void TearDown() override
    {
        built.clear();
        LayoutTestBed::TearDown();
    }

    // Runs the layout and answers its window of the ID, null when there is
    // none of the class.
    template <class T> T* Build(const std::string& layout, uint32 id = 1)
    {
        if (cIHBScriptableControlSet* set = scripts->ExecuteScriptString(cJXString(layout.c_str())))
        {
            built.emplace_back(set);
            set->Release(); // the list holds it
        }
        return dynamic_cast<T*>(main->GetChildWindowFromIDRecursive(id));
    }

    // The 12 bytes of a resource-key parameter or the 8 of a group-and-
    // instance one, as the layout reader writes them.
    static std::vector<uint8> KeyBytes(std::vector<uint32> numbers)
    {
        std::vector<uint8> bytes(numbers.size() * 4);
        std::memcpy(bytes.data(), numbers.data(), bytes.size());
        return bytes;
    }

    cJXAutoRefCount<cLayoutResourceFactory> resources{new cLayoutResourceFactory};
    cHBUIScriptService* scripts = nullptr;
    std::vector<cJXAutoRefCount<cIHBScriptableControlSet>> built;
};
