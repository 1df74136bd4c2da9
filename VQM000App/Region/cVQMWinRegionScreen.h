#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMRect.h"

#include <functional>
#include <memory>
#include <vector>

class cIHBBuffer;
class cIHBWinKeyAccelerator;
class cIHBCommandParameterSet;
class cJXString;
class cIVQM3DRender;
class cIVQMAnimationTickManager;
class cIVQMRegion;
class cQ3DCamera;
class cVQMCameraControl;
class cIVQMEffectsManager;
class cVQMRegionalTerrainMap;
class cVQMRegionViewCity;
class cVQMWinRegion3DView;
class cVQMWinRegionClouds;
class cVQMWinRegionScroll;
class cVQMWinRegionView;

// The full-screen window shown whenever no city is open: the region's tiles
// with their cities' pictures, clouds drifting over them and a signpost over
// the selected tile. It runs a small 3D scene of its own (camera, renderer,
// flat terrain) for the region's effects, and scrolls by right-drag, keys
// and the screen's edges within limits that keep the region in view.
class cVQMWinRegionScreen : public cHBWin, public cIHBWinMessageFilter, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kWindowID = 0xEA659793;
    static constexpr uint32 kInitBeginMessage = 0xABB5BB44;
    static constexpr uint32 kInitEndMessage = 0xCBB5BB45;
    static constexpr uint32 kShutdownBeginMessage = 0x8BB5BB46;
    static constexpr uint32 kShutdownEndMessage = 0x8BB5BB4B;
    static constexpr uint32 kSceneReadyMessage = 0x2B96B3EA;
    static constexpr uint32 kPreferencesChangedMessage = 0x231BBF91;
    static constexpr uint32 kRadioMessage = 0x2A3AD653;
    static constexpr const char* kRegionEffect = "region_global";
    // Play the selected city.
    static constexpr uint32 kPlayCityCommand = 0x4A560000;
    // Leave the selection.
    static constexpr uint32 kLeaveCityCommand = 0x4A560001;
    static constexpr uint32 kQuitButton = 0x26C10A3E;
    // A control was activated.
    static constexpr uint32 kControlActivated = 0x287259F6;
    // "LoadCity" sizes: small, medium and large tiles, and any tile.
    static constexpr uint32 kAnyCitySize = 3;
    static constexpr uint32 kEstablishedSignpost = 0xCA539340;
    static constexpr uint32 kEmptySignpost = 0x0A8CD184;
    static constexpr uint32 kSignpostWindowID = 0x0A551C50;
    static constexpr uint32 kTuningGroup = 0x690F693F;
    static constexpr uint32 kTuningInstance = 0xAA383BFE;
    static constexpr int32 kCellsPerTile = 16;
    static constexpr int32 kMostTilesASide = 32;

    // Milliseconds from a monotonic clock.
    using tClock = std::function<uint64()>;

    cVQMWinRegionScreen();
    // The main window's maker of region screens.
    static cIHBWin* Make();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32, uint32) override { return false; }
    bool HBOnKeyUp(uint32, uint32) override { return false; }
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    // As a move to where the pointer is.
    bool HBOnMouseEnter(cIHBWin* from) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

    void RestoreSignposts();
    // The panels, legends and buttons from the game's layouts, set as the
    // player's preferences left them; what the layouts lack is left out.
    void LoadGUI();
    // Shows panel 0, 1 or 2 with its companion, or hides them all (-1);
    // the shown panel's button hides it again.
    void ShowPanel(int32 index);
    int32 GetShownPanel() const { return mShownPanel; }
    // The region's whole population in the panel.
    void UpdatePopulation();
    // The region's script commands; a command with missing or mistyped
    // parameters answers status 2 and changes nothing.
    bool ProcessCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    // The panels' and signposts' buttons; always true.
    bool HBOnCommand(uint32 type, uint32 controlID);
    // The region's city on the record's tile, made when asked and missing;
    // null without a region or a city.
    cIVQMRegion::tCityHolder* GetOrCreateRegionalCity(const cVQMRegionViewCity& viewCity, bool create);
    // Opens the tile's city from its file, or founds a new one on a tile
    // whose city has no file; a city whose file does not load stays as it is.
    bool LaunchRegionalCity(cIVQMRegion::tCityHolder& city);
    // Opens the first established city of that exact name, or without a name
    // the first unfounded tile of the size (0 to 2, any other size for any
    // tile); foundName is the opened city's name.
    bool LaunchCity(const cJXString& name, uint32 size, cJXString& foundName, bool empty);
    // Makes the region of that exact name the active one.
    bool LoadRegion(const cJXString& name);
    // The region's cities made anew from a height map the player picks
    // ("RegionBitmapLoad").
    void MakeWholeRegion();
    // Whether a height map of width x height pixels fits a region so many
    // tiles across and down; a wrong size is shown to the player.
    static bool RegionBitmapFits(int32 width, int32 height, int32 tilesAcross, int32 tilesDown);
    // Whether the game's web page buttons may hand the address to the
    // browser: an http or https address with a server, and nothing in it
    // that a browser might read as more than one address or an option.
    static bool IsWebPageAddress(const cJXString& address);
    // While a city is imported the game does not quit.
    static bool IsImportInProgress();
    void SetUserPreferencesToCurrentRegion();
    void SetUserPreferencesToCurrentPosition();
    void PutCitiesInView();
    void ComputeBaseLimits();
    void ReadTunableValues();
    void PostRegionScreenMessage(uint32 type);

    // The scroll limits (minimum x, minimum y, maximum x, maximum y) of a
    // region with the bounding tile rectangle in a width x height window with
    // the margins; a region smaller than the window is centred.
    static cJXRect ScrollLimits(int32 width, int32 height, int32 marginX, int32 marginY,
                                const VQMRect<int>& tiles);
    // Terrain cells along a side of so many tiles.
    static int32 TerrainCells(int32 tiles);

    void SetClickClock(tClock clock) { mClickClock = std::move(clock); }
    // The table the region's keys run their commands through.
    void SetKeyAccelerator(cIHBWinKeyAccelerator* table);
    const cJXRect& GetScrollLimits() const { return mLimits; }
    float GetScrollX() const { return mScrollX; }
    float GetScrollY() const { return mScrollY; }
    bool InSelectionMode() const { return mbSelectionMode; }
    cVQMWinRegionView* GetRegionView() const { return mpRegionView; }
    cVQMWinRegionClouds* GetClouds() const { return mpClouds; }
    cVQMWinRegionScroll* GetScroll() const { return mpScroll; }

protected:
    ~cVQMWinRegionScreen() override;
    // Runs a region command; the region's commands are the screen's panels'.
    virtual void RunCommand(uint32 command);
    virtual cIVQMRegion* ActiveRegion() const;
    // The player's choice of a city of side x side tiles to import: its
    // region (-1 for the downloads folder), its tile there and its file.
    virtual bool ChooseCityToImport(int32 side, int32& regionIndex, int32& x, int32& y, cJXString& path);

private:
    bool InitApplicationServices();
    void ShutdownApplicationServices();
    // The screen's own effects manager, published while it runs.
    void StartEffectsManager();
    void EndEffectsManager();
    // The effect over the whole region.
    void StartRegionEffect();
    void CreateChildren();
    void LoadStockImages();
    void SetCitySnapshotsToDefault(cVQMRegionViewCity& record);
    void SetInitialScrollPosition(bool restoreSaved);
    void ClampScrollPosition();
    void UpdateRendererPosition();
    void Subscribe(bool on);
    void RegisterCommands(bool on);
    bool RunScrollCommand(uint32 command);
    // A key the table knows runs its command; false for any other key.
    bool RunAccelerator(const cHBMessage& notice);
    bool RunLoadCityCommand(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out);
    bool RunLoadRegionCommand(cIHBCommandParameterSet& in);
    bool RunQuitCommand(cIHBCommandParameterSet& in);
    bool RunExpandedToolTipsCommand(cIHBCommandParameterSet& in);
    void PlaySelectedCity();
    // The tile's city opened, made first on an empty tile; a city made for
    // a launch that fails is taken off the tile again.
    bool LaunchTile(const cVQMRegionViewCity& tile);
    // Tells the player why the tile's city did not open from its file.
    void TellCityDidNotOpen(const cVQMRegionViewCity& tile);
    // Command 0x4A560002: a city of another region or of the downloads
    // folder moves onto the selected tile, after a question when the tile
    // has a city.
    void ImportCity();
    bool ConfirmImportOver(uint8 sizeExponent);
    bool ImportCityFromFile(const cJXString& path, int32 x, int32 z);
    bool ImportCityFromRegion(int32 regionIndex, int32 fromX, int32 fromZ, int32 x, int32 z);
    bool RunPanelCommand(uint32 type, uint32 controlID);
    void PlaceCompanion(cIHBWin& companion);
    void PlaceLegends();
    void SetMapMode(int32 mode);
    void ShowLegends();
    void SetLabelsMode(bool on);
    void SetGrid(bool on);
    void SetButtonChecked(uint32 controlID, bool checked);
    bool IsButtonChecked(uint32 controlID);
    void OpenWebPage(uint32 addressInstance);
    void OpenSnapshotAlbum();
    void GoToRegion(int32 index);
    void DeleteActiveRegion();
    void DeleteSelectedCity();
    void MoveRegionCitiesToDownloads();
    void GenerateCity(cIHBBuffer& image, int32 x, int32 z, uint8 sizeExponent);
    void StoreRegionAndPosition();
    bool CloudsShown() const;
    int32 ShownWidth();
    int32 ShownHeight();

    cJXAutoRefCount<cVQMWinRegionView> mpRegionView;
    cJXAutoRefCount<cVQMWinRegionClouds> mpClouds;
    cJXAutoRefCount<cVQMWinRegion3DView> mp3DView;
    cJXAutoRefCount<cVQMWinRegionScroll> mpScroll;
    std::vector<std::unique_ptr<cVQMRegionViewCity>> mCities;
    // Image and mask for each city size of the two base-terrain kinds.
    cJXAutoRefCount<cIHBBuffer> mStockImages[2][3][2];
    cJXAutoRefCount<cIVQMAnimationTickManager> mpTickManager;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cJXAutoRefCount<cVQMCameraControl> mpCameraControl;
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
    cJXAutoRefCount<cVQMRegionalTerrainMap> mpTerrainMap;
    // Ended with FinalRelease, not by a counted reference: its Release never
    // ends it.
    cIVQMEffectsManager* mpEffectsManager = nullptr;
    cJXAutoRefCount<cIVQMVisualEffect> mpRegionEffect;
    float mScrollX = 0.0f;
    float mScrollY = 0.0f;
    cJXRect mLimits;
    int32 mMarginX = 150;
    int32 mMarginY = 150;
    bool mbSelectionMode = false;
    uint8 mBaseTerrainHeights[2] = {128, 64};
    int32 mRegionIndex = 0;
    int32 mLabelsMode = 0;
    // The three panels and their companions, the main panel and the two
    // map-mode legends, as the layouts built them.
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpKeyAccelerator;
    cJXAutoRefCount<cIHBWin> mpPanels[3];
    cJXAutoRefCount<cIHBWin> mpCompanions[3];
    cJXAutoRefCount<cIHBWin> mpMainPanel;
    cJXAutoRefCount<cIHBWin> mpLegends[2];
    int32 mShownPanel = -1;
    int32 mLegendVariant = 0;
    int32 mMapMode = 0;
    uint32 mGridColor = 0x808080;
    uint32 mSelectionColor = 0xFFFF00;
    tClock mClickClock;
    uint64 mClickMs = 0;
    int32 mRevealCountdown = 0;
    bool mbSubscribed = false;
};
