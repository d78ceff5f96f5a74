#pragma once
// What the About box shows, field by field from the edition where it sets its
// own value and from the language file otherwise, and the links its two value
// labels open: only http and https for the web site, only mailto for the
// e-mail address.
#include <QString>
#include <QUrl>
#include <optional>

namespace catalog {
class ModelProfile;
}
namespace program {
class Edition;
}

namespace core {
struct CurrentLanguage;
}

namespace service {

struct AboutTexts {
  QString caption, title, version, copyright;
  QString websiteCaption, website, emailCaption, email, phoneCaption, phone, close;
  QString logoFile;  // program-folder relative; empty: no logo
  bool contactBlock = false;  // the edition's contact block replaces the texts (copyright hidden)
};

// The logo the box loads (program-folder relative): the contact block's
// for its models, else the edition's; empty when the edition shows none.
QString AboutLogoFile(const program::Edition& edition, const catalog::ModelProfile& model);

// For Language and the selected model. An edition that does not set its own
// product title takes the language file's, which it then keeps. The contact
// block stands with its logo: when LogoLoaded is false the language's texts stay.
AboutTexts BuildAboutTexts(const core::CurrentLanguage& language, program::Edition& edition,
                           const catalog::ModelProfile& model, bool logoLoaded);

// The web address as an http or https link; nullopt for any other.
std::optional<QUrl> WebsiteLink(const QString& text);
// The e-mail address as a mailto link; nullopt when it is no address.
std::optional<QUrl> EmailLink(const QString& text);

}  // namespace service
