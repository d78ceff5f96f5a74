#pragma once
// Edition: the object that brands the program for one OEM partner (model list,
// languages, version, captions, logo, about texts, main-window variant, and
// what the program does differently for it). An edition code with a row in
// the edition table (EditionTable.h) under the tool type "Norvo" gets that
// row's values; any other gets the plain values.
#include <QString>
#include <functional>

#include "program/editions/EditionTable.h"

namespace program {

// What an edition reads besides its row.
struct EditionContext {
  bool debugMode = false;  // the run is in debug mode
  bool testMode = false;   // the test-mode marker exists
  // A shared language text by key ("Lang_Word_CN"); empty when unknown.
  std::function<QString(const QString& key)> langText;
};

class Edition {
 public:
  // Matches exactly and case-sensitively: ToolType "Norvo" and a row's code.
  // A matched row also makes the user-data folder.
  Edition(const QString& toolType, const QString& oemCo, const EditionContext& context);
  Edition(const Edition&) = delete;
  Edition& operator=(const Edition&) = delete;

  // The edition's own model list; empty for the plain object and the editions
  // that do not answer it. Nothing in the program calls it: the model list is
  // read from the fields.
  QString GetModelList() const;
  // The applied row; nullptr for the plain object.
  const EditionRow* Row() const { return row_; }
  // What the program does differently for this edition code.
  const EditionBehaviour& Behaviour() const { return behaviour_; }

  // A flag of 1 means the edition's value applies; otherwise the language file's.
  QString ToolType;
  QString OemCo;
  QString PathDelim = QStringLiteral("/");
  QString EditionGuid;
  QString ProductCode;
  QString UserDataDir;  // trailing '/', empty for the plain object
  int UseModelList = 0;
  int HasModelList = 0;
  QString ModelList;
  int CheckModelList = 0;
  int CheckLangNames = 0;
  int UseLangNames = 0;
  QString LangNames;  // set from the shared language texts when the object is made
  int UseLcidList = 0;
  QString LcidList = QStringLiteral("2052,1028,1033,1034");
  int UseModelList2 = 0;
  QString ModelList2;
  int CaptionMode = 0;
  int CaptionFromLang = 0;
  QString DisplayName;
  int UseVersion = 0;
  QString Version;
  int UseNoAbout = 2;
  int NoAbout = 1;
  int ShowLogo = 1;
  QString LogoFile = QStringLiteral("qelt.png");
  int ClearLogoOnError = 0;
  int ShowCompanyInfo = 1;
  int ShowAboutButton = 1;
  int UseAboutName = 2;
  QString AboutName;
  int UseAppTitle = 2;
  QString AppTitle;
  int UseCopyright = 2;
  QString Copyright;
  int UseWebsite = 2;
  QString Website;
  int UseEmail = 2;
  QString Email;
  int UsePhone = 2;
  QString Phone;
  int UseSpare = 2;
  QString Spare;
  int CompactMainWindow = 0;

 private:
  void ApplyRow(const EditionRow& row, const EditionContext& context);
  // The identifiers and the user-data folder of a row's edition.
  void MakeIdentity();
  // Makes the per-user folder that holds the edition's settings files.
  void CreateUserDataDir();

  const EditionRow* row_ = nullptr;
  EditionBehaviour behaviour_;
};

// The model is on the second printer list in effect: the edition's own when it
// uses one, else LanguageList (the language file's "_2_PrinterList"), also
// when there is no edition.
bool OnSecondPrinterList(const Edition* edition, const QString& model, const QString& languageList);

}  // namespace program
