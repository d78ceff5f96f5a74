/*
 * Builds the branding object for a pair of tool type and edition code. The constructor looks the
 * code up in the edition table and takes a found row's behaviour whatever the tool type. Only
 * "Norvo" with a found row goes on to copy the row's values, derive the identifiers and make the
 * user-data folder. Any other pair keeps the default field values and gets the base language
 * names.
 */
#include "program/editions/Edition.h"

#include <QCryptographicHash>

#include "catalog/ModelCatalog.h"
#include "core/TextLists.h"
#include "program/editions/EditionLanguages.h"
#include "platform/AppPaths.h"

namespace program {

namespace {

QString Text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

}  // namespace

Edition::Edition(const QString& toolType, const QString& oemCo, const EditionContext& context)
    : ToolType(toolType), OemCo(oemCo) {
  const EditionRow* byCode = FindEditionRow(oemCo.toStdString());
  if (byCode != nullptr) behaviour_ = byCode->behaviour;
  if (toolType == QLatin1String("Norvo") && byCode != nullptr) {
    ApplyRow(*byCode, context);
    MakeIdentity();
  } else {
    LangNames = BaseLangNames(context);
    // The free-space labels are the one switch that needs the tool type too.
    behaviour_.hideSpaceLabels = false;
  }
}

void Edition::ApplyRow(const EditionRow& row, const EditionContext& context) {
  // Set before MakeIdentity runs, which dereferences row_ without a null check; the two calls must
  // stay in this order.
  row_ = &row;
  UseModelList = 1;
  HasModelList = 1;
  UseLangNames = 1;
  UseLcidList = row.lcids.empty() ? 0 : 1;
  UseModelList2 = 1;
  UseVersion = 1;
  UseNoAbout = 1;
  UseAboutName = 1;
  UseAppTitle = 1;

  // The key uses the row's code, not OemCo, so an edition found by its second code reads the same
  // catalogue list.
  ModelList = catalog::CatalogText(QStringLiteral("EditionModels_") + Text(row.code));
  if (context.debugMode && row.remarks == DebugRemarks::AllPlusJpFrRu)
    ModelList += u',' + catalog::CatalogText(QStringLiteral("EditionDebugModels_") + Text(row.code));
  if (context.testMode && row.testModeModels)
    ModelList += u',' + catalog::CatalogText(QStringLiteral("EditionTestModeModels"));
  LangNames = LangNamesFor(Text(row.languages).split(u','), context, row.remarks);
  // Without LCIDs in the row the default LcidList stays, but UseLcidList is 0, so it does not
  // apply.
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

void Edition::MakeIdentity() {
  const QByteArray hash = QCryptographicHash::hash(Text(row_->code).toUtf8(), QCryptographicHash::Md5);
  EditionGuid = QString::fromLatin1(hash.toHex().toUpper());
  const auto index = row_ - kEditionRows.data();
  // The number comes from the row's position in the table, so moving a row changes its product
  // code. mid(6, 3) skips "Norvo_": "Norvo_PROJECT" at index 3 would give "PI10004PRO".
  ProductCode = QStringLiteral("PI%1").arg(10001 + index) + Text(row_->code).mid(6, 3).toUpper();
  CreateUserDataDir();
}

void Edition::CreateUserDataDir() {
  // Per user and independent of the current folder, so nobody else can plant
  // settings there; a failure leaves the name set and the settings writes fail.
  UserDataDir = platform::paths::UserDataDir() + QStringLiteral("Config") + PathDelim + QStringLiteral("OcUserData") +
                PathDelim;
  platform::paths::EnsurePrivateDir(UserDataDir);
}

QString Edition::GetModelList() const {
  if (row_ == nullptr) return {};
  if (row_->ownModelList) return ModelList;
  // The project edition answers its list only while it uses it.
  if (row_->code == "Norvo_PROJECT" && UseModelList == 1) return ModelList;
  return {};
}

bool OnSecondPrinterList(const Edition* edition, const QString& model, const QString& languageList) {
  // An edition that uses its own list is never checked against the language file's, even when its
  // row leaves ModelList2 empty.
  const bool ownList = edition != nullptr && edition->UseModelList2 == 1;
  return core::InCommaList(model, ownList ? edition->ModelList2 : languageList);
}

}  // namespace program
