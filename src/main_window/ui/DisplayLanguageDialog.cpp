/*
 * Shows the printer's display language and sends a newly chosen one. The combo box holds captions
 * while the printer side works with tokens, and the same value list translates both ways: token to
 * caption after reading, caption to token before sending. Construction fills the combo and then
 * reads the printer, so the dialog opens with its selection already made or left empty.
 */
#include "main_window/ui/DisplayLanguageDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "main_window/DisplayLanguageIo.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"
#include "program/DialogLayout.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/OptionLists.h"
#include "program/value_lists/ValueList.h"

namespace mainwindow {

namespace {

// The sized message box takes the height before the width.
constexpr int kLanguageMsgHeight = 113;
constexpr int kLanguageMsgWidth = 396;

// The list is built anew at each call, so the fill, the read and the check all derive it from the
// same program context.
valuelists::ValueList DisplayLanguages() {
  valuelists::ValueList list;
  valuelists::BuildDisplayLanguageList(program::ProgramListContext(), &list);
  return list;
}

// The protocol the panel's click settled before the dialog opened.
int ProtocolMode() { return printer::CurrentSession().ProtocolMode(); }

}  // namespace

DisplayLanguageDialog::DisplayLanguageDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDisplayLang"));
  auto* row = new QHBoxLayout(this);
  edtLbl_DisplayLang = core::Named<QLineEdit>("edtLbl_DisplayLang", this);
  edtLbl_DisplayLang->setReadOnly(true);
  cmbDisplayLang = core::Named<QComboBox>("cmbDisplayLang", this);
  btnSet = core::Named<QPushButton>("btnSet", this);
  row->addWidget(edtLbl_DisplayLang);
  row->addWidget(cmbDisplayLang, 1);
  row->addWidget(btnSet);
  resize(312, 65);
  program::SetDialogBorder(this);
  connect(btnSet, &QPushButton::clicked, this, &DisplayLanguageDialog::btnSetClick);
  // The captions must be in the combo before the read, which selects its entry by searching for
  // the caption.
  InitLanguage();
  ReadCurrent();
}

void DisplayLanguageDialog::InitLanguage() {
  const QString name = core::SharedText(QStringLiteral("Lang_Norvo_00010007_11"));
  setWindowTitle(name);
  edtLbl_DisplayLang->setText(name);
  btnSet->setText(core::LangCurrentText("btnSet"));
  cmbDisplayLang->addItems(valuelists::ListCaptions(DisplayLanguages()));
}

void DisplayLanguageDialog::ReadCurrent() {
  // Clears the first entry that filling the combo selected, so each early return below leaves
  // nothing chosen instead of a language the printer did not report.
  cmbDisplayLang->setCurrentIndex(-1);
  const printer::Reply<std::optional<QString>> read = ReadDisplayLanguage(ProtocolMode(), PanelRunOf(core::Switches()));
  // A question the line failed is said once; nothing is selected from it.
  printer::ReportIfLineFailed(printer::CurrentSession(), read.status);
  const std::optional<QString>& token = read.value;
  if (!token) return;
  const valuelists::ValueList list = DisplayLanguages();
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(*token, &list, found, 0, caption);
  // A token the list does not know leaves the selection empty; so does a caption missing from the
  // combo, as findText then gives -1.
  if (found != 0) cmbDisplayLang->setCurrentIndex(cmbDisplayLang->findText(caption));
}

std::optional<QString> DisplayLanguageDialog::CheckChoice() {
  const valuelists::ValueList list = DisplayLanguages();
  int found = 0;
  QString token;
  // The lookup goes by the displayed text, not by the combo index, so the two lists need not be
  // matched by position.
  valuelists::CaptionToValue(cmbDisplayLang->currentText(), &list, found, token);
  if (found != 0) return token;
  core::ShowMsgFormSized(core::FormatPercent(core::SharedText(QStringLiteral("Lang_Word_PleaseSelect2")),
                                             {core::SharedText(QStringLiteral("Lang_Norvo_00010007_11"))}),
                         kLanguageMsgHeight, kLanguageMsgWidth);
  return std::nullopt;
}

void DisplayLanguageDialog::btnSetClick() {
  const std::optional<QString> token = CheckChoice();
  if (!token) return;
  // Success and failure each get their message; when the port was not opened nothing is said here.
  // The dialog stays open in all three cases, and the printer's language is not read again.
  switch (SetDisplayLanguage(*token, ProtocolMode(), PanelRunOf(core::Switches()))) {
    case DisplayLanguageSet::Written:
      core::ShowMsgFormSized(core::SharedText(QStringLiteral("msgSSC")), kLanguageMsgHeight, kLanguageMsgWidth);
      break;
    case DisplayLanguageSet::Failed:
      core::ShowMsgForm(core::SharedText(QStringLiteral("Lang_Norvo_00010009_11")));
      break;
    case DisplayLanguageSet::PortNotOpened: break;
  }
}

}  // namespace mainwindow
