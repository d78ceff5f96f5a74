#include "service/ui/LightPrintWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NamedWidget.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

namespace {

constexpr int kEndFormHeight = 113;
constexpr int kEndFormWidth = 460;
constexpr int kDescribBreakAt = 83;  // the fourth description breaks before its 84th character

}  // namespace

LightPrintWindow::LightPrintWindow(QWidget* parent, qint64 cap) : CaptureWindow(parent), cap_(cap) {
  setObjectName(QStringLiteral("Form23"));
  auto* column = new QVBoxLayout(this);
  const std::pair<QLabel**, const char*> labels[] = {
      {&lblLightPrintTitle, "lblLightPrintTitle"},       {&lblDescribTitle1, "lblDescribTitle1"},
      {&lblLightPrintDescrib1, "lblLightPrintDescrib1"}, {&lblLightPrintDescrib2, "lblLightPrintDescrib2"},
      {&lblLightPrintDescrib3, "lblLightPrintDescrib3"}, {&lblDescribTitle2, "lblDescribTitle2"},
      {&lblLightPrintDescrib4, "lblLightPrintDescrib4"}};
  for (const auto& [label, name] : labels) {
    *label = core::Named<QLabel>(name, this);
    column->addWidget(*label);
  }
  gpbSaveType = core::Named<QGroupBox>("gpbSaveType", this);
  auto* types = new QHBoxLayout(gpbSaveType);
  rdoText = core::Named<QRadioButton>("rdoText", gpbSaveType);
  rdoHex = core::Named<QRadioButton>("rdoHex", gpbSaveType);
  types->addWidget(rdoText);
  types->addWidget(rdoHex);
  column->addWidget(gpbSaveType);
  auto* buttons = new QHBoxLayout;
  btnStart = core::Named<QPushButton>("btnStart", this);
  btnEnd = core::Named<QPushButton>("btnEnd", this);
  buttons->addWidget(btnStart);
  buttons->addWidget(btnEnd);
  column->addLayout(buttons);
  connect(btnStart, &QPushButton::clicked, this, &LightPrintWindow::btnStartClick);
  connect(btnEnd, &QPushButton::clicked, this, &LightPrintWindow::btnEndClick);
  FormCreate();
}

void LightPrintWindow::FormCreate() {
  SetCaptionFromKey(this, "lblLightPrintMode");
  for (QLabel* label : {lblLightPrintTitle, lblDescribTitle1, lblDescribTitle2, lblLightPrintDescrib1,
                        lblLightPrintDescrib2, lblLightPrintDescrib3})
    label->setText(core::LangCurrentText(label->objectName()));
  QString fourth = core::LangCurrentText("lblLightPrintDescrib4");
  if (fourth.size() > kDescribBreakAt) fourth.insert(kDescribBreakAt, QStringLiteral("\n\r"));
  lblLightPrintDescrib4->setText(fourth);
  SetCaptionFromKey(rdoText, "FormCommandTest_rdoChar");
  SetCaptionFromKey(rdoHex, "FormCommandTest_rdoHex");
  SetCaptionFromKey(btnStart, "FormCommandTest_btnSend1");
  SetCaptionFromKey(btnEnd, "FormCommandTest_btnSend2");
  rdoText->setChecked(true);
  savedText_ = core::LangCurrentText("SaveMessagebyExitPrintMode");
  emptyText_ = core::LangCurrentText("saveEmptyFileTip");
  SetRunning(false);
}

QString LightPrintWindow::DumpPath() const { return platform::paths::UserDataDir() + QStringLiteral("HexDump.txt"); }

void LightPrintWindow::SetRunning(bool running) {
  btnStart->setEnabled(!running && !ending_ && !reader_.Running());
  btnEnd->setEnabled(running && !ending_);
  gpbSaveType->setEnabled(!running && !ending_);
}

void LightPrintWindow::btnStartClick() {
  if (reader_.Running()) return;
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  platform::paths::EnsurePrivateDir(platform::paths::UserDataDir());
  dump_ = std::make_shared<DumpFile>(DumpPath(), rdoHex->isChecked() ? DumpFormat::Hex : DumpFormat::Text, cap_);
  if (!dump_->Clear()) platform::ShowPlain(QStringLiteral("clear file error!"));
  // The port is opened once more before the line, as the printer's tools do; on
  // a port that is open and whole that changes nothing.
  if (!printer::OpenCurrentPort() || !SendStreamStart(printer::CmdName_dump_text_on)) return;
  BeginCapture(std::move(port), [dump = dump_](const QByteArray& piece) { return dump->Append(piece); });
}

void LightPrintWindow::btnEndClick() {
  if (!Capturing() || ending_) return;
  ending_ = true;
  SetRunning(true);
  if (reader_.Running()) reader_.StopAfter(kLightPrintFinalWaitMs);
  else ReaderFinished();  // it has ended already; its Finished finds nothing left to do
}

void LightPrintWindow::CaptureEnded() {
  if (SinkFailed())
    return platform::ShowError(core::Language().msgTitleError, QStringLiteral("ERRNO:,") + dump_->WriteFailure());
  const qint64 size = dump_ ? dump_->Size() : 0;
  core::ShowMsgFormSized(QStringLiteral("\r\n    ") + (size > 0 ? savedText_ : emptyText_), kEndFormHeight,
                         kEndFormWidth);
}

}  // namespace service::ui
