#pragma once
// Edition: the edition object that brands the program for one OEM partner
// (model list, languages, version, captions, logo, about texts, main-window
// variant). The plain object carries the base values; TableEdition applies one
// row of the edition table (editions/EditionTable.h).
#include <QString>

class Edition {
 public:
  Edition() = default;
  virtual ~Edition() = default;
  Edition(const Edition&) = delete;
  Edition& operator=(const Edition&) = delete;

  // The edition's own model list; empty for the plain object. Nothing in the
  // program calls it: the model list is read from the fields.
  virtual QString GetModelList() const { return {}; }
  // Sets the identifiers and makes the user-data folder; the plain object does nothing.
  virtual void Init() {}
  // Makes the per-user folder that holds the edition's settings files.
  void CreateUserDataDir();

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
};
