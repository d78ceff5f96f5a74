#include "config_pages/WriteAllFlow.h"

#include <exception>

#include "config_pages/ConfigLists.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "core/CurrentLanguage.h"
#include "core/StartSwitches.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/TextCommands.h"
#include "printer_io/Session.h"

namespace config {
namespace {

constexpr int kAfterResetMs = 10;
constexpr int kSuccessBoxHeight = 113;
constexpr int kSuccessBoxWidth = 396;

QString Lines(const QStringList& items) { return items.join(QStringLiteral("\r\n")); }

// The pages' writes, built before anything is sent.
WritePlan BuildPagePlan(const QList<Page>& pages, bool singlePage) {
  WritePlan plan;
  for (Page page : pages) {
    if (!(singlePage ? SingleSetGate(page) : WriteGate(page))) continue;
    if (const auto write = RegisteredPage(page).write) write(plan);
  }
  return plan;
}

bool UnlockWanted() {
  return (HasFeature("FTNNo_DO_unlock_para__01_IsY") || ModelIn("KeyProtocolModelsA") ||
          printer::CurrentSession().ProtocolMode() == 1) &&
         core::Switches().paramZone == 0;
}

bool SaveWanted() {
  return HasFeature("FTNNo_DO_DO_save_param_zone__01_IsY") || ModelIn("KeyProtocolModelsA") || printer::CurrentSession().ProtocolMode() == 1;
}

void ShowOutcome(const QStringList& failed) {
  if (!failed.isEmpty()) {
    platform::ShowError(core::Language().msgTitleError,
                        core::Language().errWriteData + QStringLiteral("\r\n") + Lines(failed));
    return;
  }
  QString text = LangText(QStringLiteral("msgSSC"));
  if (!HasFeature("FTNNo_SetSuccTipType1")) text += QStringLiteral("\r\n") + LangText(QStringLiteral("msgSRP"));
  platform::ShowMessageForm({text, 0, kSuccessBoxHeight, kSuccessBoxWidth});
}

// The port is open and the pages captured: prepare, build, then send in order.
bool RunSequence(const QList<Page>& pages, bool singlePage, printer::Connection& port) {
  QString error;
  if (!PrepareParamAccess(&error)) {
    platform::ShowPlain(error);
    return false;
  }
  if (printer::CurrentSession().ProtocolMode() == 0) {
    platform::ShowError(core::Language().msgTitleError, LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return false;
  }
  if (singlePage && pages.size() == 1) {
    if (const auto check = RegisteredPage(pages.front()).checkBeforeSet) {
      const QString problem = check();
      if (!problem.isEmpty()) {
        platform::ShowInfo(core::Language().msgTitleWarn, problem);
        return false;
      }
    }
  }
  const WritePlan pagePlan = BuildPagePlan(pages, singlePage);
  if (!pagePlan.Refusals().isEmpty()) {
    platform::ShowError(core::Language().msgTitleError, Lines(pagePlan.Refusals()));
    return false;
  }
  WritePlan start;
  if (UnlockWanted()) start.Do(printer::CmdName_unlock_para);
  QStringList failed = SendPlan(start);
  failed += SendPlan(pagePlan);
  if (SaveWanted() && printer::SendDoCmd(printer::CmdName_save_param_zone) != 0) failed << QStringLiteral("save_param_zone");
  if (HasFeature("FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY")) printer::DrainPortInput();
  if (Hooks().productionLineVisible && Hooks().productionLineVisible() && Hooks().saveDefaultSettings)
    Hooks().saveDefaultSettings(CurrentDisplayName());
  if (printer::SendDoCmd(printer::CmdName_reset_printer) != 0) failed << QStringLiteral("reset_printer");
  platform::Clock().Sleep(kAfterResetMs);
  if (printer::CurrentSession().ProtocolMode() == 1) DrainPrinterReadBuffer();
  port.Close();
  ShowOutcome(failed);
  return failed.isEmpty();
}

bool CaptureAndRun(const QList<Page>& pages, bool singlePage) {
  for (Page page : pages)
    if (const auto capture = RegisteredPage(page).capture) capture();
  try {
    printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return false;
    return RunSequence(pages, singlePage, port);
  } catch (const std::exception& e) {
    platform::ShowPlain(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

}  // namespace

bool SetAllPages(const WriteFlowUi& ui) {
  if (ui.validate && !ui.validate()) return false;
  return CaptureAndRun(WriteOrder(), false);
}

bool SetParam(Page page) { return CaptureAndRun({page}, true); }

}  // namespace config
