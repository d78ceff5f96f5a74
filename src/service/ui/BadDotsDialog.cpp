/*
 * Asks the printer for its bad-dot count on a job thread and shows the answer, with a tip panel
 * over the window meanwhile. A click starts the job, which fills a shared reply; ShowReply then
 * hides the panel and judges the reply. The atomic cancel_ links window and job: closing raises
 * it, ReadBadDots is handed its address, and ShowReply drops the result once it is set.
 */
#include "service/ui/BadDotsDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolExchanges.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

namespace {

constexpr int kWindowHeight = 170;

}  // namespace

BadDotsDialog::BadDotsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBaddots"));
  auto* row = new QHBoxLayout(this);
  lblBadDots = core::Named<QLabel>("lblBadDots", this);
  edtBadDots = core::Named<QLineEdit>("edtBadDots", this);
  edtBadDots->setEnabled(false);
  btnGet = core::Named<QPushButton>("btnGet", this);
  row->addWidget(lblBadDots);
  row->addWidget(edtBadDots, 1);
  row->addWidget(btnGet);
  // The tip floats over the window while the printer measures.
  pnlBaddotsTips = core::Named<QFrame>("pnlBaddotsTips", this);
  pnlBaddotsTips->setFrameShape(QFrame::Box);
  lblBaddotsTips = core::Named<QLabel>("lblBaddotsTips", pnlBaddotsTips);
  (new QVBoxLayout(pnlBaddotsTips))->addWidget(lblBaddotsTips);
  pnlBaddotsTips->hide();
  resize(width(), kWindowHeight);
  connect(btnGet, &QPushButton::clicked, this, &BadDotsDialog::btnGetClick);
  // Keeps Read disabled while a job runs, so a second click cannot start another.
  connect(&jobs_, &PortJobRunner::BusyChanged, btnGet, &QWidget::setDisabled);
  FormCreate();
}

// Members go in reverse order of declaration, so jobs_ is destroyed before cancel_ and the flag
// outlives the runner.
BadDotsDialog::~BadDotsDialog() { cancel_ = true; }

void BadDotsDialog::FormCreate() {
  SetCaptionFromKey(this, "frmBaddots");
  SetCaptionFromKey(btnGet, "btnGet");
  SetCaptionFromKey(lblBadDots, "lblBadDots");
  SetCaptionFromKey(lblBaddotsTips, "lblBaddotsTips");
}

// adjustSize comes first to get the height the text needs; the width is then stretched to the
// window. In a window 170 high, a panel 40 high sits at 65.
void BadDotsDialog::CenterVertically(QFrame* panel) {
  panel->adjustSize();
  panel->resize(width(), panel->height());
  panel->move(0, (height() - panel->height()) / 2);
}

void BadDotsDialog::btnGetClick() {
  edtBadDots->clear();
  CenterVertically(pnlBaddotsTips);
  pnlBaddotsTips->show();
  pnlBaddotsTips->raise();
  // Cleared before the start, or a flag left by an earlier close would cancel the new read.
  cancel_ = false;
  auto reply = std::make_shared<BadDotsReply>();
  const bool started = jobs_.Start([this, reply] { *reply = ReadBadDots(&cancel_); },
                                   [this, reply] { ShowReply(reply->opened, reply->text); });
  // A job that did not start never reaches ShowReply, so the panel is hidden here.
  if (!started) pnlBaddotsTips->hide();
}

void BadDotsDialog::ShowReply(bool opened, const QString& reply) {
  pnlBaddotsTips->hide();
  if (!opened || cancel_) return;
  // An empty reply and the literal ERROR both count as a failed read, and the number field stays
  // cleared.
  if (reply.isEmpty() || reply == QStringLiteral("ERROR")) {
    platform::ShowError(core::Language().msgTitleError,
                        windowTitle() + QStringLiteral(":") + core::Language().errReadData + QStringLiteral("\r\n"));
    return;
  }
  platform::ShowInfo(core::Language().msgTitleMessage, core::SharedText(QStringLiteral("Lang_Word_Success")) +
                                                           core::SharedText(QStringLiteral("Lang_Word_Exclamation")));
  edtBadDots->setText(reply);
}

// QDialog routes both Esc and the window's close button through here.
void BadDotsDialog::reject() {
  cancel_ = true;  // the job ends within one poll; the runner waits for it when the window goes
  QDialog::reject();
}

}  // namespace service::ui
