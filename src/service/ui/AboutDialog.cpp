/*
 * Lays out the product texts and logo in a two-column grid and fills them from the current
 * edition, model and language. The constructor creates the widgets once and ends with FormShow,
 * which tries the logo first because the texts are built with the outcome of that load. Clicks on
 * the web site and e-mail labels come in through the event filter and open a link only if the
 * label's text yields one.
 */
#include "service/ui/AboutDialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/LanguageWidgets.h"
#include "core/ui/NamedWidget.h"
#include "program/editions/Edition.h"
#include "platform/AppPaths.h"
#include "service/AboutTexts.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

namespace {

constexpr int kLogoWidth = 210;
constexpr int kLogoHeight = 124;
constexpr int kValueGap = 12;  // between a caption label and its value

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(kValueGap);
  Image1 = core::Named<QLabel>("Image1", this);
  Image1->setFixedSize(kLogoWidth, kLogoHeight);
  // The picture is stretched to the fixed 210 by 124 label, whatever its own proportions.
  Image1->setScaledContents(true);
  lblUnit = core::Named<QLabel>("lblUnit", this);
  lblVersion = core::Named<QLabel>("lblVersion", this);
  lblCR = core::Named<QLabel>("lblCR", this);
  grid->addWidget(Image1, 0, 0, 1, 2);
  grid->addWidget(lblUnit, 1, 0, 1, 2);
  grid->addWidget(lblVersion, 2, 0, 1, 2);
  grid->addWidget(lblCR, 3, 0, 1, 2);
  lblWS = core::Named<QLabel>("lblWS", this);
  lblWS1 = core::Named<QLabel>("lblWS1", this);
  lblE = core::Named<QLabel>("lblE", this);
  lblE1 = core::Named<QLabel>("lblE1", this);
  lblT = core::Named<QLabel>("lblT", this);
  lblT1 = core::Named<QLabel>("lblT1", this);
  const std::pair<QLabel*, QLabel*> rows[] = {{lblWS, lblWS1}, {lblE, lblE1}, {lblT, lblT1}};
  for (const auto& [caption, value] : rows) {
    // rowCount gives the next free row: rows 0 to 3 are taken above, so the pairs land in rows 4,
    // 5 and 6, and btnClose in row 7.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
  }
  // A QLabel has no clicked signal, so this dialog watches the events of both labels instead.
  for (QLabel* link : {lblWS1, lblE1}) {
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
  btnClose = core::Named<QPushButton>("btnClose", this);
  grid->addWidget(btnClose, grid->rowCount(), 1, Qt::AlignRight);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  SetDialogIcon(this);
  // Comes last because it writes to the labels and the button created above.
  FormShow();
}

void AboutDialog::FormShow() {
  program::Edition& edition = core::Context().Get<program::Edition>();
  const catalog::ProfilePtr model = core::Context().Get<catalog::SelectedModel>().Profile();
  const QString logoFile = AboutLogoFile(edition, *model);
  QPixmap logo;
  // A missing or broken logo is passed over: the texts show without it.
  const bool logoLoaded = !logoFile.isEmpty() && logo.load(platform::paths::ProgramDir() + logoFile, "PNG");
  const AboutTexts texts = BuildAboutTexts(core::Language(), edition, *model, logoLoaded);
  setWindowTitle(texts.caption);
  lblUnit->setText(texts.title);
  lblVersion->setText(texts.version);
  lblCR->setText(texts.copyright);
  lblCR->setVisible(!texts.contactBlock);
  lblWS->setText(texts.websiteCaption);
  lblWS1->setText(texts.website);
  lblE->setText(texts.emailCaption);
  lblE1->setText(texts.email);
  lblT->setText(texts.phoneCaption);
  lblT1->setText(texts.phone);
  btnClose->setText(texts.close);
  core::ApplyLanguageFont(this);
  // Without a loaded logo, Image1 is emptied if the edition asks for it or no logo is named;
  // otherwise it keeps the picture it already had.
  if (logoLoaded)
    Image1->setPixmap(logo);
  else if (edition.ClearLogoOnError == 1 || texts.logoFile.isEmpty())
    Image1->clear();
  // Visibility follows the logo name in the texts, not the load, so a named logo that failed to
  // load still keeps its space.
  Image1->setVisible(!texts.logoFile.isEmpty());
}

void AboutDialog::lblWS1Click() {
  if (const std::optional<QUrl> url = WebsiteLink(lblWS1->text())) QDesktopServices::openUrl(*url);
}

void AboutDialog::lblE1Click() {
  if (const std::optional<QUrl> url = EmailLink(lblE1->text())) QDesktopServices::openUrl(*url);
}

// Acts on the release of any mouse button over a link label, then passes the event on, so the
// label still gets its normal handling.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblWS1) lblWS1Click();
    if (watched == lblE1) lblE1Click();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace service::ui
