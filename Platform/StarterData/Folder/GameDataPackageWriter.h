#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cJXStringResource.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
// Every exemplar carries its type and, for the people reading the data, a
// name.
constexpr uint32 kExemplarTypeProperty = 0x10;
constexpr uint32 kExemplarNameProperty = 0x20;

// One package file being written, with the game's factories for the
// resources that are not raw bytes.
class cPackageWriter
{
public:
    static constexpr uint32 kPNGFileType = 3;
    static constexpr uint32 kStringFactoryClass = 0x00436EB4;
    static constexpr uint32 kExemplarFactoryClass = 0x453429B3;
    // The time every starter package records as made and changed: the same
    // records give the same file on every write.
    static constexpr uint32 kPackageTime = 0;

    cPackageWriter()
    {
        mManager->RegisterObjectFactory(kStringFactoryClass, kVQMTextResourceType, mStrings);
        mManager->RegisterObjectFactory(kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars);
    }
    ~cPackageWriter()
    {
        if (mPackage)
            mPackage->Close();
        mManager->Shutdown();
    }
    cPackageWriter(const cPackageWriter&) = delete;
    cPackageWriter& operator=(const cPackageWriter&) = delete;

    bool Open(const std::filesystem::path& path)
    {
        mPackage = new cHBDBSegmentPackedFile;
        mPackage->SetFixedTime(kPackageTime);
        return mPackage->Init() && mPackage->SetPath(cJXString(path.c_str())) && mPackage->Open(true, true);
    }
    bool Raw(const cHBPersistResourceKey& key, std::string_view bytes)
    {
        return mPackage->WriteRecord(key, const_cast<char*>(bytes.data()), uint32(bytes.size()));
    }
    bool Picture(cHBPersistResourceKey key, cIHBBuffer* picture)
    {
        return picture && mPictures->SaveToResource(key, mPackage, kPNGFileType, picture, 100);
    }
    bool Text(const cHBPersistResourceKey& key, const char* text)
    {
        cJXAutoRefCount<cJXStringResource> resource(new cJXStringResource);
        resource->FromChar(text);
        resource->SetKey(key);
        return mManager->SaveResource(resource, key, *mPackage);
    }
    bool Exemplar(const cHBPersistResourceKey& key, const std::function<void(cKZResExemplar&)>& fill)
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(key);
        fill(*exemplar);
        return mManager->SaveResource(exemplar, key, *mPackage);
    }
    // A resource of a type of its own, through the factory given for it.
    bool Resource(const cHBPersistResourceKey& key, cIHBPersistResource* resource, uint32 factoryClass,
                  cIHBPersistResourceFactory* factory)
    {
        return mManager->RegisterObjectFactory(factoryClass, key.type, factory) &&
               mManager->SaveResource(resource, key, *mPackage);
    }
    bool Close() { return mPackage->Close(); }

private:
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cJXStringResourceFactory> mStrings{new cJXStringResourceFactory};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cHBPictavoFactory> mPictures{new cHBPictavoFactory};
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage;
};

// Opens the package, lets fill write its records (false with error set
// when one fails) and finishes the file.
bool WritePackage(const std::filesystem::path& path, std::string& error,
                  const std::function<bool(cPackageWriter&, std::string&)>& fill);

// An 8 × 8 texture of 32-bit texels all of one colour (BGRA), at each of the
// instances in the group the texture binding factory finds textures by ID,
// or in the group given.
bool WritePlainTextures(cPackageWriter& package, std::span<const uint32> instances, uint32 bgra);
bool WritePlainTextures(cPackageWriter& package, uint32 group, std::span<const uint32> instances,
                        uint32 bgra);

// Adds a list of floats as the exemplar's property id.
void AddFloats(cKZResExemplar& record, uint32 id, std::vector<float> values);
} // namespace GameDataFolder
