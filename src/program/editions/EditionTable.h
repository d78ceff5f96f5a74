#pragma once
// One row per edition: what the edition object takes from its row, and what
// the program does differently for the edition. The fixed model names of each
// edition are catalogue data ("EditionModels_" + code).
#include <array>
#include <optional>
#include <string_view>

namespace program {

// Which language names get a remark in debug mode, and which are appended.
enum class DebugRemarks {
  None,
  RuOnly,
  EsRu,
  RuPl,
  All,
  AllPlusJpFr,    // every name, then JP and FR appended
  AllPlusFr,      // every name, then FR appended
  AllPlusJpFrRu,  // every name, then JP, FR and RU appended, and one more model
};

// The about panel of an edition, as every model apply sets it.
struct AboutLook {
  // Shown in 12 points in place of the company line; empty: the company line.
  std::string_view contactText = {};
  bool hideAboutButtons = false;  // btnAbout and btnHelp
  bool hideCompanyGroup = false;  // gpbCI
  bool hideLogo = false;          // Image1
  // The logo's geometry; an unset field keeps the logo's value.
  std::optional<int> logoLeft = {}, logoTop = {}, logoWidth = 210, logoHeight = {};
};

// What the program does differently for an edition. The program decides these
// by the edition code alone, whatever the tool type, except hideSpaceLabels,
// which needs the tool type "Norvo" as well.
struct EditionBehaviour {
  bool printerTaskLock = false;     // every port open takes the printer task lock
  bool fixedDfuPacketSize = false;  // firmware goes in fixed 0x10000-byte packets
  bool hideSpaceLabels = false;     // lblSpace_Font, lblSpace_File and lblSpace are hidden
  // The same three are hidden again after each capacity read, whatever the tool type.
  bool hideSpaceLabelsAfterRead = false;
  bool altWindowIcon = false;       // the window icon is "c.ico" whatever the model
  bool skipFirstPortRestore = false;  // the first model apply of a run keeps the start port
  // In this language (an LCID) the edition's own caption keys replace the
  // common ones where it has them (the firmware-version captions take
  // "currentVersion" and "checkFw"); empty: never.
  std::string_view ownCaptionsLcid = {};
  // Under a tool type other than "Norvo" the command page's load-method
  // caption carries the edition's note ("Lang_All_00010002_11").
  bool loadMethodNoteOutsideTool = false;
  // The compact window's title in caption mode 1 leaves out the display name.
  bool compactTitleWithoutName = false;
  // The tear-off offset's range hint is "-120 ~ +120" in its English and Russian texts.
  bool fixedTearOffRange = false;
  AboutLook about = {};
};

struct EditionRow {
  std::string_view className;
  std::string_view code;
  std::string_view altCode;    // a second code the edition answers, or empty
  std::string_view languages;  // language codes in LangNames order: "CN,TW,EN"
  std::string_view lcids;      // empty: the language file's list applies
  bool secondList;             // ModelList2 is the four-model list
  std::string_view version;
  int captionMode;
  bool captionFromLang;
  std::string_view displayName;
  int noAbout;                 // 1 shown, 0 hidden
  std::string_view logo;
  bool companyInfo;
  bool aboutButton;
  std::string_view aboutName;
  std::string_view appTitle;
  DebugRemarks remarks;
  bool ownModelList;           // GetModelList answers ModelList
  bool testModeModels;         // test mode appends the test models
  bool clearLogoOnError;
  bool compactWindow;          // the main window is the compact variant
  EditionBehaviour behaviour;
};

extern const std::array<EditionRow, 51> kEditionRows;

// The row whose code (or second code) equals Code exactly; nullptr when none.
const EditionRow* FindEditionRow(std::string_view code);

}  // namespace program
