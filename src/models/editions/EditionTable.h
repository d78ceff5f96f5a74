#pragma once
// One row per edition: what the edition's constructor sets. The fixed model
// names of each edition are catalogue data ("EditionModels_" + code).
#include <array>
#include <string_view>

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
};

extern const std::array<EditionRow, 51> kEditionRows;

// The row whose code (or second code) equals Code exactly; nullptr when none.
const EditionRow* FindEditionRow(std::string_view code);
