/*
 * Holds one tutorial step as plain values that Init copies out of a Lua table. The reading helpers
 * work on the table at the top of the Lua stack and share mbValid: a required number that is
 * missing clears it and later reads give nothing, so their order matters. The kind, rectangle and
 * target must be read before the button list and the grid job, which are derived from them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"
#include "VQMAdvisors/Tutorial/cTutorialString.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <vector>

class cIVQMOccupant;

// One step of a tutorial read from the script table "tutorialtasks": its
// texts, camera, marked area, the buttons the player may use and the kind
// of game event that completes it.
class cVQMTutorialTask : public cIVQMTutorialTask, public cJXUnknown
{
public:
    // One cell that a line-drawing task must cover.
    class cGridData
    {
    public:
        // City cell coordinates, not positions in the grid job. With an origin of 10, the cell at
        // x 12 is the third of its row.
        int32 x = 0;
        int32 z = 0;
        // Starts false, except at the two ends of a network line.
        bool done = false;
    };

    static constexpr const char* kTasksTable = "tutorialtasks";
    // Used when a valid task gives no string of its own for the colour.
    static constexpr const char* kDefaultDecalColor = "selection_yellow";
    static constexpr const char* kMissingTextPrefix = "***_NOT_IN_TEXT_DATABASE_*** ";
    // Fire started by the tutorial.
    static constexpr uint32 kFireCause = 6;

    cVQMTutorialTask() = default;
    cVQMTutorialTask(const cVQMTutorialTask&) = delete;
    cVQMTutorialTask& operator=(const cVQMTutorialTask&) = delete;
    ~cVQMTutorialTask() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Returns true even without Lua or a usable task, so ask IsValid whether the reading worked.
    bool Init(cIKZLua* lua, int32 index) override;
    bool Shutdown() override;
    VQMRect<int> GetRegion() override;
    int32 GetGUID() override;
    bool HasButtonGUID(uint32 id) override;
    const cIHBString& GetInstructionMsg() override;
    const cIHBString& GetTryAgainMsg() override;
    const cIHBString& GetCongratulationMsg() override;
    uint32 GetTargetGUID() override;
    cIHBWin* GetTargetWindow() override;
    bool DoLink(const cIHBString& link) override;
    bool ExecuteTask() override;
    bool ShowHintsForUsers() override;
    bool EndTask() override;
    bool drawDecals(int32 x1, int32 z1, int32 x2, int32 z2) override;
    int32 GetExtraData() override;
    uint32 GetCatalogButtonItemID() override;
    int32 GetWhichFunction() override;
    bool handleButtons(uint32 id) override;
    int32 GetZoomLevel() override;
    int32 GetWindowOffsetX() override;
    int32 GetWindowOffsetY() override;
    bool IsEdgeScrollingAllowed() override;
    bool TriggerFire(const VQMRect<int>& cells) override;
    bool checkGridDataJobFinished(int32 x, int32 z) override;

    // Whether the script gave a whole task.
    bool IsValid() const { return mbValid; }
    // Cells still to cover (kinds 2 and 17).
    const std::vector<std::vector<cGridData>>& GetGridJob() const { return mGridJob; }
    // For a button task with a target, the target comes first.
    const std::vector<uint32>& GetEnableButtonList() const { return mButtons; }
    // Compares the extents before clipping: 10,5 to 12,20 gives 2 against 15, so vertical. Equal
    // extents count as horizontal.
    bool IsVertical() const { return mbVertical; }

private:
    struct cCell
    {
        int32 x = 0;
        int32 z = 0;
    };

    // Leaves what it pushed on the stack, even on failure; Init restores the top.
    bool push_task_table(int32 index);
    int32 GetNumber(const char* name);
    // A missing string returns false and leaves out alone, but unlike a missing number it does not
    // invalidate the task.
    bool GetString(const char* name, cJXString& out);
    void read_texts();
    void read_text(const char* name, cTutorialString& text);
    void read_numbers();
    void read_decal_color();
    void read_task_information();
    uint32 GetTargetObjectGuid();
    void read_enable_button_list();
    void build_grid_job();
    // Needs at least one cell in the grid job, because it takes the front and back of its rows.
    void mark_line_ends_done();
    void move_camera();
    bool HasAreaMarker() const;
    void stop_decal(cIVQMVisualEffect::tTransitionType transition);
    void JumpToLocation(int32 x, int32 z);
    cIVQMOccupant* FindNearestBuilding(const VQMRect<int>& cells);

    cTutorialString mInstruction;
    cTutorialString mTryAgain;
    cTutorialString mCongratulation;
    // Rows by z, then cells by x, both counted from mGridOrigin.
    std::vector<std::vector<cGridData>> mGridJob;
    // The grid job's first cell: the rectangle's, unless the city clips it.
    cCell mGridOrigin;
    int32 mGUID = 0;
    int32 mIndex = 0;
    bool mbValid = false;
    cIKZLua* mpLua = nullptr;
    cJXString mDecalColor;
    bool mbExecuted = false;
    int32 mFunction = kKindNone;
    VQMRect<int> mArea{-1, -1, -1, -1};
    VQMRect<int> mRect{-1, -1, -1, -1};
    bool mbCsi = false;
    bool mbSavedCsi = false;
    int32 mCameraX = 0;
    int32 mCameraZ = 0;
    int32 mWindowOffsetX = 0;
    int32 mWindowOffsetY = 0;
    int32 mExtraData = 0;
    cJXAutoRefCount<cIVQMVisualEffect> mpDecal;
    std::vector<uint32> mButtons;
    // Parsed from hexadecimal text; zero means the task has no target.
    uint32 mTargetID = 0;
    bool mbVertical = false;
    int32 mZoomLevel = 0;
    bool mbNoEdgeScroll = false;
};
