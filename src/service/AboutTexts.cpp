/*
 * Gathers the About box texts and turns the two typed addresses into links. BuildAboutTexts first
 * fills the fields from the edition or the language, then may lay the fixed contact block over
 * them. A caller gets the logo path from AboutLogoFile, tries to load it, and passes the outcome
 * back in, because the block depends on it. The link functions stand apart and judge the text they
 * are given.
 */
#include "service/AboutTexts.h"

#include <QRegularExpression>

#include "catalog/ModelProfile.h"
#include "core/LanguageTexts.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"

namespace service {

namespace {

// The contact block of the edition whose models the list names.
constexpr auto kContactTitle = "Quorra Label Printer Utility";
constexpr auto kContactWebsite = "https://www.example.com";
constexpr auto kContactEmail = "support@example.com";
constexpr auto kContactPhone = "+1 555 0100";

// The language text is fetched inside the lambda, so it is looked up only if OwnOrLanguage calls
// for it.
QString Own(const core::CurrentLanguage& language, int flag, const QString& own, const char* key) {
  return program::OwnOrLanguage(flag, own, [&] { return core::LangCurrentText(language, key); });
}

void ApplyContactBlock(const program::Edition& edition, AboutTexts& texts) {
  texts.contactBlock = true;
  texts.title = QLatin1String(kContactTitle);
  texts.version = QStringLiteral("Version:") + edition.Version;
  texts.websiteCaption = QStringLiteral("Website:");
  texts.emailCaption = QStringLiteral("E-Mail:");
  texts.phoneCaption = QStringLiteral("Tel:");
  texts.website = QLatin1String(kContactWebsite);
  texts.email = QLatin1String(kContactEmail);
  texts.phone = QLatin1String(kContactPhone);
}

}  // namespace

QString AboutLogoFile(const program::Edition& edition, const catalog::ModelProfile& model) {
  if (edition.ShowLogo == 0) return {};
  return model.Tools().aboutContact ? QStringLiteral("icon/LGPic1.png") : QStringLiteral("icon/") + edition.LogoFile;
}

AboutTexts BuildAboutTexts(const core::CurrentLanguage& language, program::Edition& edition,
                           const catalog::ModelProfile& model, bool logoLoaded) {
  const auto text = [&language](const char* key) { return core::LangCurrentText(language, key); };
  AboutTexts texts;
  texts.caption = text("FormAbout_Caption");
  // This writes to the caller's edition, not to a copy. UseAboutName is left unchanged, so a later
  // call makes the same choice again.
  edition.AboutName = program::OwnOrLanguage(edition.UseAboutName, edition.AboutName, [&language] {
    return core::LangGlobalText(language, QStringLiteral("AboutName"));
  });
  texts.title = edition.AboutName;
  texts.version = text("FormAbout_lblVersion") + program::VersionText(language, &edition);
  texts.copyright = Own(language, edition.UseCopyright, edition.Copyright, "FormAbout_lblCR");
  texts.websiteCaption = text("FormAbout_lblWS");
  texts.website = Own(language, edition.UseWebsite, edition.Website, "FormAbout_lblWS1");
  texts.emailCaption = text("FormAbout_lblE");
  texts.email = Own(language, edition.UseEmail, edition.Email, "FormAbout_lblE1");
  texts.phoneCaption = text("FormAbout_lblT");
  texts.phone = Own(language, edition.UsePhone, edition.Phone, "FormAbout_lblT1");
  texts.close = text("FormRTC_btnClose");
  // Uses the same function as the caller's own load, so path and logoLoaded speak of the same
  // picture as long as edition and model are unchanged.
  texts.logoFile = AboutLogoFile(edition, model);
  if (!texts.logoFile.isEmpty() && logoLoaded && model.Tools().aboutContact) ApplyContactBlock(edition, texts);
  return texts;
}

std::optional<QUrl> WebsiteLink(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // fromUserInput adds http to a bare host name, so an address typed without a scheme still works.
  // It can also yield other schemes, such as ftp for a host starting with "ftp." or file for a
  // local path, so the scheme is checked on the result and not on the typed text.
  const QUrl url = QUrl::fromUserInput(trimmed);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  return url;
}

std::optional<QUrl> EmailLink(const QString& text) {
  QString address = text.trimmed();
  // The prefix has 7 characters. It is taken off whatever its case and put back below, so text
  // with and without it gives the same link.
  if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address = address.mid(7);
  // Exactly one "@" with text on both sides. Refusing "?" keeps extra mail fields such as a
  // subject or body out of the link, and refusing ":" keeps out a second scheme.
  const QRegularExpression plainAddress(QStringLiteral("^[^\\s@:/?#]+@[^\\s@:/?#]+$"));
  if (!plainAddress.match(address).hasMatch()) return std::nullopt;
  return QUrl(QStringLiteral("mailto:") + address);
}

}  // namespace service
