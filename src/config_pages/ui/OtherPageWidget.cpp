/*
 * Shows a printer's resolution, ribbon length and code page, and lets the user change only the
 * last. The code page lives in two places that must agree: the combo shows the captions, while
 * codePageList_ keeps the list they came from, and both travel together in the captured state. The
 * page registers its read and write functions with the page registry and also sets a hook through
 * which other code can show a resolution. Both are withdrawn when the page is destroyed.
 */
#include "config_pages/ui/OtherPageWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "catalog/SelectedModel.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "program/ParamValueLists.h"

namespace config::ui {

namespace {

// Builds the list afresh at each call from the model selected at that moment, so a model has to be
// selected before it runs.
valuelists::ValueList BuildCodePages() {
  valuelists::ValueList list;
  program::ParamValueLists* lists = core::Context().Find<program::ParamValueLists>();
  // Without the value lists in the context the result is an empty list, and the combo then offers
  // no items.
  if (lists == nullptr) return list;
  // The protocol of the model decides between the alias list and the plain one.
  if (core::Context().Get<catalog::SelectedModel>().Profile()->Protocol().keyGroupA)
    lists->BuildCodePageAliasList(list);
  else lists->BuildCodePageList(list);
  return list;
}

}  // namespace

OtherPageWidget::OtherPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlOtherA"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(core::Named<QLabel>("edtLbl_Dpi", this), 0, 0);
  cmbDpi = core::Named<QComboBox>("cmbDpi", this);
  // Disabled for the user only; ShowDpi still adds and selects items.
  cmbDpi->setEnabled(false);
  grid->addWidget(cmbDpi, 0, 1);
  grid->addWidget(core::Named<QLabel>("lblRibbonLength", this), 1, 0);
  txtRibbonLength = core::Named<QLineEdit>("txtRibbonLength", this);
  txtRibbonLength->setReadOnly(true);
  grid->addWidget(txtRibbonLength, 1, 1);
  grid->addWidget(core::Named<QLabel>("Label55", this), 1, 2);
  grid->addWidget(core::Named<QLabel>("edtlbl_Codepage", this), 2, 0);
  cmbCodepage = core::Named<QComboBox>("cmbCodepage", this);
  config::ui::ForgetUnknownOnChoice(cmbCodepage);
  grid->addWidget(cmbCodepage, 2, 1);
  Button40 = core::Named<QPushButton>("Button40", this);
  Button41 = core::Named<QPushButton>("Button41", this);
  grid->addWidget(Button40, 3, 0);
  grid->addWidget(Button41, 3, 1);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

OtherPageWidget::~OtherPageWidget() {
  config::UnregisterPage(config::Page::Other);
  // The hook belongs to the whole program and would outlive the page.
  config::Hooks().showDpi = nullptr;
}

config::OtherPageState OtherPageWidget::CaptureState() const {
  config::OtherPageState s;
  s.dpiText = cmbDpi->currentText();
  s.ribbonLength = config::ui::CaptureEdit(txtRibbonLength);
  s.codePage = config::ui::CaptureCombo(cmbCodepage);
  s.codePageList = codePageList_;
  return s;
}

// An empty resolution text leaves the shown one in place, while the other fields are always
// written.
void OtherPageWidget::ApplyState(const config::OtherPageState& s) {
  ShowDpi(s.dpiText);
  config::ui::ApplyEdit(txtRibbonLength, s.ribbonLength);
  config::ui::ApplyCombo(cmbCodepage, s.codePage);
  codePageList_ = s.codePageList;
}

config::OtherPageEnv OtherPageWidget::CaptureEnv() const {
  config::OtherPageEnv env = WithFacts(config::OtherPageEnv{}, ProgramPageEnv());
  // These two come from the last SetCodePageAccess call; until then both are true.
  env.codePageReadable = codePageReadable_;
  env.codePageWritable = codePageWritable_;
  env.codePageLabel = findChild<QLabel*>(QStringLiteral("edtlbl_Codepage"))->text();
  env.dpiLabel = findChild<QLabel*>(QStringLiteral("edtLbl_Dpi"))->text();
  // Hands over the function, not a list, so the list is built only if and when the flow calls it.
  env.buildCodePageList = BuildCodePages;
  return env;
}

// Adds a resolution the combo lacks before selecting it. With only 203 listed, 300 is appended and
// selected at index 1; showing 300 again finds it and adds no duplicate.
void OtherPageWidget::ShowDpi(const QString& dpiText) {
  if (dpiText.isEmpty()) return;
  if (cmbDpi->findText(dpiText) < 0) cmbDpi->addItem(dpiText);
  cmbDpi->setCurrentIndex(cmbDpi->findText(dpiText));
}

void OtherPageWidget::SetCodePageAccess(bool readable, bool writable) {
  codePageReadable_ = readable;
  codePageWritable_ = writable;
}

// Loads the captions from the stored list, so the two stay in step. Nothing is selected
// afterwards.
void OtherPageWidget::ApplyModel() {
  codePageList_ = BuildCodePages();
  config::ui::LoadItems(cmbCodepage, valuelists::ListCaptions(codePageList_));
}

void OtherPageWidget::ApplyLanguageTexts() {
  findChild<QLabel*>(QStringLiteral("edtLbl_Dpi"))->setText(core::LangCurrentText("lblDPI"));
  findChild<QLabel*>(QStringLiteral("edtlbl_Codepage"))->setText(core::LangCurrentText("lblPrintCodepage"));
  findChild<QLabel*>(QStringLiteral("lblRibbonLength"))->setText(core::LangCurrentText("lblRibbonLength"));
  findChild<QLabel*>(QStringLiteral("Label55"))->setText(core::LangCurrentText("rdoMM"));
  Button40->setText(core::LangCurrentText("btnReadCurrenetPage"));
  Button41->setText(core::LangCurrentText("btnSetCurrenetPage"));
}

void OtherPageWidget::RegisterWithFlows() {
  QPointer<OtherPageWidget> self(this);
  // The hook holds a guarded pointer, so a copy of it called after the page is gone does nothing.
  config::Hooks().showDpi = [self](const QString& dpi) {
    if (self) self->ShowDpi(dpi);
  };
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadOtherPage, &config::WriteCodePage);
  config::RegisterPage(config::Page::Other, std::move(h));
}

}  // namespace config::ui
