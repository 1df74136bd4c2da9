#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMRes/Editors/cIKZResourceView.h"
#include "VQMRes/Editors/cKZResCatBaseView.h"

class cIHBUnknownList;
class cIHBWinGrid;
class cIKZProperty;
class cIKZPropertyHolder;
class cIKZResExemplar;
class cIKZResExemplarCohort;
class cJXString;

// One exemplar or cohort as a list of its properties by name and value,
// inherited ones marked " (C)", with buttons to add, edit and delete
// properties, assign or unassign the cohort, and save the resource back
// into its store. Saving updates the exemplar cache and announces the
// change, so that the running game takes the edited data at once.
class cKZExemplarResourceView
    : public cJXAddedFaces<cKZExemplarResourceView, cKZResCatBaseView, cIKZResourceView>
{
public:
    static constexpr uint32 kPropertyListID = 0x3A0F0F21;
    static constexpr uint32 kCohortLabelID = 0x3A0F0F23;
    static constexpr uint32 kAddPropertyID = 0xDA0ADBA8;
    static constexpr uint32 kDeletePropertyID = 0xDA0ADBA9;
    static constexpr uint32 kSaveID = 0xDA0ADBAA;
    static constexpr uint32 kAssignCohortID = 0xDA0ADBAB;
    static constexpr uint32 kUnassignCohortID = 0xDA0ADBAC;
    static constexpr uint32 kEditPropertyID = 0xDA0ADBAD;
    static constexpr uint32 kNameProperty = 0x00000020;
    static constexpr uint32 kExemplarTypeProperty = 0x00000010;
    static constexpr int64 kSaveAnswer = 0x5301814C;

    cIHBWin* AsIHBWin() override { return this; }
    void SetKeyToView(const cHBPersistResourceKey& key) override;
    void PromptToSave() override;
    void SetReadOnly(bool readOnly) override { mbReadOnly = readOnly; }
    void SetResourceType(uint32 type) { mResourceType = type; }
    void SetCohortResourceGroup(uint32 group) { mCohortResourceGroup = group; }
    uint32 GetResourceType() const { return mResourceType; }
    uint32 GetCohortResourceGroup() const { return mCohortResourceGroup; }

    bool Init() override;
    bool Shutdown() override;
    bool HBOnCommand(uint32 command, uint64 parameter) override;

    void saveResource();
    void revertResource();
    void updateView(bool keepSelection);
    bool doButtonPress(uint32 id);
    void assignCohort(cIKZResExemplarCohort* cohort);

    bool IsModified() const { return mbModified; }
    const cHBPersistResourceKey& GetViewedKey() const { return mViewedKey; }
    // The text the list shows for a cohort: its name, or its group and
    // instance when it has none or is of another type.
    static cJXString CohortText(const cHBPersistResourceKey& key);
    // The save-failure message of a resource's instance.
    static cJXString SaveFailureText(uint32 instance);

protected:
    ~cKZExemplarResourceView() override;

private:
    // The viewed resource, fetched as the view's type asks.
    struct sViewed
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        cJXAutoRefCount<cIKZResExemplarCohort> cohort;
        cIKZPropertyHolder* holder = nullptr;
        bool IsLocal(uint32 id) const;
        cIKZResExemplarCohort* AssignedCohort() const;
    };

    bool IsCohortView() const;
    bool FetchViewed(sViewed& viewed) const;
    void LayOut();
    void AddButtons();
    void AddPropertyList(int32 top, int32 height);
    void ListProperties(const sViewed& viewed);
    void RestoreSelection(bool keepSelection, int32 row);
    void ShowCohortLabel(const sViewed* viewed);
    void showFileName();
    int32 SelectedPropertyIndex() const;
    cIKZProperty* PropertyAt(const sViewed& viewed, int32 index,
                             cJXAutoRefCount<cIHBUnknownList>& list) const;
    void AddProperty();
    void EditProperty();
    void DeleteProperty();
    void ChooseCohort();
    void NotifyCatalogOfRename();
    void AnnounceChange();
    void MarkModifiedAndRebuild(bool keepSelection);

    uint32 mResourceType = 0;
    uint32 mCohortResourceGroup = 0;
    cHBPersistResourceKey mViewedKey;
    bool mbReadOnly = false;
    bool mbModified = false;
    bool mbLaidOut = false;
    cJXAutoRefCount<cIHBWinGrid> mpList;
};
