/*
 * Turns a row of the edition table into a ready Edition object. MakeOemEdition finds the row, the
 * constructor copies its fields and adds catalogue models and language names, and Init then
 * derives the identifiers. The row is kept by reference and must be an element of kEditionRows
 * itself, because Init works out its index from its address. The installed hooks run this path at
 * start-up and delete the result.
 */
#include "models/editions/TableEdition.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include "core/LanguageFiles.h"
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlGlobalVar.h"
#include "catalog/ModelCatalog.h"

namespace {

QString Text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Appended to a language name in debug mode.
const QHash<QString, QString>& Remarks() {
  // KO and PT have display-name keys but no entry here, so marking them adds an empty remark and
  // leaves the name as it is.
  static const QHash<QString, QString> remarks = {
      {QStringLiteral("CN"), QStringLiteral("(备注:简体中文)")}, {QStringLiteral("TW"), QStringLiteral("(备注:繁体中文)")},
      {QStringLiteral("EN"), QStringLiteral("(备注:English)")},  {QStringLiteral("ES"), QStringLiteral("(备注:西班牙语)")},
      {QStringLiteral("RU"), QStringLiteral("(备注:俄语)")},     {QStringLiteral("JP"), QStringLiteral("(备注:日语)")},
      {QStringLiteral("FR"), QStringLiteral("(备注:法语)")},     {QStringLiteral("PL"), QStringLiteral("(备注:波兰语)")},
  };
  return remarks;
}

// The first list alters names the row already has; the second adds names after them, with no check
// for duplicates.
struct RemarkPlan {
  QStringList marked;    // codes whose names get a remark; "*" for all
  QStringList appended;  // codes appended with their remarks
};

RemarkPlan PlanFor(DebugRemarks remarks) {
  const QString all = QStringLiteral("*");
  switch (remarks) {
    case DebugRemarks::None: return {};
    case DebugRemarks::RuOnly: return {{QStringLiteral("RU")}, {}};
    case DebugRemarks::EsRu: return {{QStringLiteral("ES"), QStringLiteral("RU")}, {}};
    case DebugRemarks::RuPl: return {{QStringLiteral("RU"), QStringLiteral("PL")}, {}};
    case DebugRemarks::All: return {{all}, {}};
    case DebugRemarks::AllPlusJpFr: return {{all}, {QStringLiteral("JP"), QStringLiteral("FR")}};
    case DebugRemarks::AllPlusFr: return {{all}, {QStringLiteral("FR")}};
    case DebugRemarks::AllPlusJpFrRu: return {{all}, {QStringLiteral("JP"), QStringLiteral("FR"), QStringLiteral("RU")}};
  }
  return {};
}

// Keeps the order of the codes and joins with commas. In debug mode with EsRu, the codes CN,ES
// give the plain CN name followed by the ES name with its remark.
QString LangNamesFor(const QStringList& codes, const EditionContext& context, DebugRemarks remarks) {
  // Outside debug mode the plan is empty, which drops the remarks and the appended names together.
  const RemarkPlan plan = context.debugMode ? PlanFor(remarks) : RemarkPlan{};
  // Calling an empty std::function throws, so a context without a callback yields empty names
  // instead.
  auto name = [&](const QString& code) { return context.langText ? context.langText(LangWordKey(code)) : QString(); };
  QStringList names;
  for (const QString& code : codes) {
    const bool marked = plan.marked.contains(QStringLiteral("*")) || plan.marked.contains(code);
    names << name(code) + (marked ? Remarks().value(code) : QString());
  }
  for (const QString& code : plan.appended) names << name(code) + Remarks().value(code);
  return names.join(u',');
}

// Serves the plain edition, which has no row to list languages. Passing None keeps these names
// free of remarks even in debug mode.
QString BaseLangNames(const EditionContext& context) {
  return LangNamesFor(QStringList{QStringLiteral("CN"), QStringLiteral("TW"), QStringLiteral("EN"),
                                  QStringLiteral("ES"), QStringLiteral("PL")},
                      context, DebugRemarks::None);
}

// A language's display name by its key, as the shared-text object read it.
QString DisplayName(const QString& key) {
  if (ConstLangV == nullptr) return {};
  const auto languages = KnownLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (key == QLatin1String(languages[i].displayNameKey)) return ConstLangV->LangDisplayNames.value(qsizetype(i));
  return {};
}

}  // namespace

// The FR, PL and KO keys end in Fy, Bl and HY, so a key can't be built from its code. An unknown
// or lower-case code gives an empty key.
QString LangWordKey(const QString& code) {
  static const QHash<QString, QString> keys = {
      {QStringLiteral("CN"), QStringLiteral("Lang_Word_CN")}, {QStringLiteral("TW"), QStringLiteral("Lang_Word_TW")},
      {QStringLiteral("EN"), QStringLiteral("Lang_Word_EN")}, {QStringLiteral("ES"), QStringLiteral("Lang_Word_ES")},
      {QStringLiteral("RU"), QStringLiteral("Lang_Word_RU")}, {QStringLiteral("JP"), QStringLiteral("Lang_Word_JP")},
      {QStringLiteral("FR"), QStringLiteral("Lang_Word_Fy")}, {QStringLiteral("PL"), QStringLiteral("Lang_Word_Bl")},
      {QStringLiteral("KO"), QStringLiteral("Lang_Word_HY")}, {QStringLiteral("PT"), QStringLiteral("Lang_Word_PT")},
  };
  return keys.value(code);
}

TableEdition::TableEdition(const EditionRow& row, const EditionContext& context) : row_(row) {
  UseModelList = 1;
  HasModelList = 1;
  UseLangNames = 1;
  // With no lcids in the row the flag is 0 and LcidList is left untouched below.
  UseLcidList = row.lcids.empty() ? 0 : 1;
  UseModelList2 = 1;
  UseVersion = 1;
  UseNoAbout = 1;
  UseAboutName = 1;
  UseAppTitle = 1;

  // The key uses the row's main code, so an edition found by its second code loads the same
  // models.
  ModelList = catalog::CatalogText(QStringLiteral("EditionModels_") + Text(row.code));
  if (context.debugMode && row.remarks == DebugRemarks::AllPlusJpFrRu)
    ModelList += u',' + catalog::CatalogText(QStringLiteral("EditionDebugModels_") + Text(row.code));
  if (context.testMode && row.testModeModels) ModelList += u',' + catalog::CatalogText(QStringLiteral("EditionTestModeModels"));
  LangNames = LangNamesFor(Text(row.languages).split(u','), context, row.remarks);
  if (!row.lcids.empty()) LcidList = Text(row.lcids);
  ModelList2 = row.secondList ? catalog::CatalogText(QStringLiteral("EditionModelList2")) : QString();
  Version = Text(row.version);
  CaptionMode = row.captionMode;
  CaptionFromLang = row.captionFromLang ? 1 : 0;
  DisplayName = Text(row.displayName);
  NoAbout = row.noAbout;
  LogoFile = Text(row.logo);
  ClearLogoOnError = row.clearLogoOnError ? 1 : 0;
  ShowCompanyInfo = row.companyInfo ? 1 : 0;
  ShowAboutButton = row.aboutButton ? 1 : 0;
  AboutName = Text(row.aboutName);
  AppTitle = Text(row.appTitle);
  CompactMainWindow = row.compactWindow ? 1 : 0;
}

// UseModelList is read at each call, so changing it after construction changes the project
// edition's answer. Other rows without ownModelList answer empty although ModelList is filled.
QString TableEdition::GetModelList() const {
  if (row_.ownModelList) return ModelList;
  // The project edition answers its list only while it uses it.
  if (row_.code == "Norvo_PROJECT" && UseModelList == 1) return ModelList;
  return {};
}

void TableEdition::Init() {
  Edition::Init();
  // Hashing the code gives the same 32 upper-case hex digits on every run, without hyphens.
  const QByteArray hash = QCryptographicHash::hash(Text(row_.code).toUtf8(), QCryptographicHash::Md5);
  EditionGuid = QString::fromLatin1(hash.toHex().toUpper());
  // Pointer subtraction gives the row's position in the table. A copied row would break it, and
  // reordering rows changes their product codes.
  const auto index = &row_ - kEditionRows.data();
  // The code Norvo_PROJECT at index 4 gives PI10005PRO: 10001 + 4, then three characters from
  // position 6. A code of six characters or fewer adds no letters.
  ProductCode = QStringLiteral("PI%1").arg(10001 + index) + Text(row_.code).mid(6, 3).toUpper();
  CreateUserDataDir();
}

// An edition found by its second code keeps that code in OemCo, while its identifiers come from
// the row's main code.
std::unique_ptr<Edition> MakeOemEdition(const QString& toolType, const QString& oemCo, const EditionContext& context) {
  const EditionRow* row = toolType == QLatin1String("Norvo") ? FindEditionRow(oemCo.toStdString()) : nullptr;
  std::unique_ptr<Edition> edition = row != nullptr ? std::make_unique<TableEdition>(*row, context)
                                                      : std::make_unique<Edition>();
  if (row == nullptr) edition->LangNames = BaseLangNames(context);
  edition->ToolType = toolType;
  edition->OemCo = oemCo;
  // Runs after construction so that the virtual call reaches TableEdition::Init, and after both
  // names are set so that Init can rely on them.
  edition->Init();
  return edition;
}

EditionContext ProgramEditionContext() {
  EditionContext context;
  context.debugMode = GlobalVar != nullptr && GlobalVar->DebugMode;
  context.testMode = TestModeMarkerExists();
  context.langText = DisplayName;
  return context;
}

void InstallEditionFactory() {
  TGlobalVar::EditionFactory = [](const QString& toolType, const QString& oemCo) {
    // Ownership leaves the unique_ptr here as a raw pointer; the deleter below is its counterpart.
    return MakeOemEdition(toolType, oemCo, ProgramEditionContext()).release();
  };
  TGlobalVar::EditionDeleter = [](Edition* edition) { delete edition; };
}
