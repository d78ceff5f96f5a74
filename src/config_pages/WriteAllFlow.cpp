/*
 * Runs one write sequence to the printer, for all pages or for a single one. Both entry points go
 * through CaptureAndRun, which captures the controls, opens the port and hands over to
 * RunSequence. There the access facts are settled first, then the whole plan is built, and only
 * then do unlock, page writes, save and reset go out in that order. A refused value ends the run
 * before the plan is sent, while a failed send is collected and named in the closing notice.
 */
#include "config_pages/WriteAllFlow.h"

#include <exception>

#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "core/Notice.h"
#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/TextCommands.h"

namespace config {
namespace {

constexpr int kAfterResetMs = 10;
constexpr int kSuccessBoxHeight = 113;
constexpr int kSuccessBoxWidth = 396;

QString Lines(const QStringList& items) { return items.join(QStringLiteral("\r\n")); }

// The pages' writes, built before anything is sent.
WritePlan BuildPagePlan(const QList<Page>& pages, bool singlePage, const PageFlow& flow, const PageEnv& facts) {
  WritePlan plan;
  for (Page page : pages) {
    // The single Set and the write-all have gates of their own. A page its gate turns down is
    // passed over without a refusal, so the other pages are still written.
    if (!(singlePage ? SingleSetGate(page, facts) : WriteGate(page, facts))) continue;
    if (const auto write = flow.Handlers(page).write) write(facts, plan);
  }
  return plan;
}

// Needs parameter zone 0 besides one of the three protocol conditions. SaveWanted has no zone
// condition, so a run in another zone saves without unlocking.
bool UnlockWanted(const PageEnv& f) {
  return (f.Protocol().unlocksParameters || f.InGroupA() || f.ModeOne()) && f.paramZone == 0;
}

bool SaveWanted(const PageEnv& f) { return f.Protocol().savesParameterZone || f.InGroupA() || f.ModeOne(); }

core::Notice WriteOutcome(const QStringList& failed, const PageEnv& facts) {
  if (!failed.isEmpty())
    return core::Notice::Error(QStringLiteral("_Err_WriteData")).ThenLiteral(QStringLiteral("\r\n") + Lines(failed));
  core::Notice done = core::Notice::Form(QStringLiteral("msgSSC"), kSuccessBoxHeight, kSuccessBoxWidth);
  if (!facts.Protocol().successWithoutRestart) done.ThenLiteral(QStringLiteral("\r\n")).Then(QStringLiteral("msgSRP"));
  return done;
}

// The port is open and the pages captured: prepare, build, then send in order.
bool RunSequence(const QList<Page>& pages, bool singlePage, printer::Connection& port, const PageFlow& flow) {
  QString error;
  // A protocol question the line failed has said so; nothing is written on a guess.
  const AccessPrepared prepared = PrepareParamAccess(flow.Facts().Access(), &error);
  if (prepared == AccessPrepared::ResolutionNotWhole) flow.Facts().Tell(core::Notice::PlainLiteral(error));
  if (prepared != AccessPrepared::Ready) return false;
  // Taken after PrepareParamAccess, so that the gates, the writers and the protocol tests below
  // all work with the settled facts.
  const PageEnv facts = flow.Facts();
  if (facts.protocolMode == 0) {
    facts.Tell(core::Notice::Error(QStringLiteral("FormDownloadFont_ErrIO")));
    return false;
  }
  if (singlePage && pages.size() == 1) {
    if (const auto check = flow.Handlers(pages.front()).checkBeforeSet) {
      const QString problem = check(facts);
      if (!problem.isEmpty()) {
        facts.Tell(core::Notice::InfoLiteral(QStringLiteral("_MSG_Title_Warn"), problem));
        return false;
      }
    }
  }
  const WritePlan pagePlan = BuildPagePlan(pages, singlePage, flow, facts);
  // One refused value stops every page, so the printer is not left with half of the settings.
  if (!pagePlan.Refusals().isEmpty()) {
    facts.Tell(core::Notice::ErrorLiteral(Lines(pagePlan.Refusals())));
    return false;
  }
  WritePlan start;
  if (UnlockWanted(facts)) start.Do(printer::CmdName_unlock_para);
  // A failed unlock does not end the run: its entry opens the list of failures and the page writes
  // still follow.
  QStringList failed = SendPlan(start);
  failed += SendPlan(pagePlan);
  if (SaveWanted(facts) && printer::SendDoCmd(printer::CmdName_save_param_zone) != 0)
    failed << QStringLiteral("save_param_zone");
  if (facts.Protocol().drainsAfterSave) printer::DrainPortInput();
  const ConfigHooks hooks = flow.hooks != nullptr ? *flow.hooks : ConfigHooks{};
  if (hooks.productionLineVisible && hooks.productionLineVisible() && hooks.saveDefaultSettings)
    hooks.saveDefaultSettings(facts.Model().Names().entry);
  // Sent even when earlier commands failed; the notice below then lists all the failures together.
  if (printer::SendDoCmd(printer::CmdName_reset_printer) != 0) failed << QStringLiteral("reset_printer");
  platform::Clock().Sleep(kAfterResetMs);
  if (facts.ModeOne()) DrainPrinterReadBuffer();
  port.Close();
  facts.Tell(WriteOutcome(failed, facts));
  return failed.isEmpty();
}

bool CaptureAndRun(const QList<Page>& pages, bool singlePage, const PageFlow& flow) {
  // The controls are captured before the port is opened, so the writers work on the values as they
  // stood at the start.
  for (Page page : pages)
    if (const auto capture = flow.Handlers(page).capture) capture();
  const PageEnv teller = flow.Facts();
  try {
    printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return false;
    return RunSequence(pages, singlePage, port, flow);
  } catch (const std::exception& e) {
    teller.Tell(core::Notice::PlainLiteral(QString::fromLocal8Bit(e.what())));
    return false;
  }
}

}  // namespace

bool SetAllPages(const WriteFlowUi& ui, const PageFlow& flow) {
  if (ui.validate && !ui.validate()) return false;
  return CaptureAndRun(WriteOrder(), false, flow);
}

bool SetParam(Page page, const PageFlow& flow) { return CaptureAndRun({page}, true, flow); }

}  // namespace config
