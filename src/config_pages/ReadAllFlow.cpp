/*
 * Reads the printer's pages over the current port, either all in one run on a reading thread or a
 * single page on request. RunReadAll wraps the page loop so that the finished callback still comes
 * when the port stayed shut, a page failed or a standard exception was thrown. Page handlers put
 * counts and failure lines into a shared tally, which is cleared before the pages are read and
 * supplies the error text afterwards. Callbacks to the window go through the GUI thread.
 */
#include "config_pages/ReadAllFlow.h"

#include <exception>
#include <optional>

#include "config_pages/LangTexts.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "core/Notice.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"
#include "printer_io/Connection.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"

namespace config {
namespace {

constexpr int kPanelLingerMs = 1000;
constexpr int kProgress60 = 60;
constexpr int kProgress45 = 45;

void OnGui(const std::function<void()>& fn) {
  if (fn) platform::RunOnGuiThread(fn);
}

// Reads one page of the read-all; false when its failure counts.
bool ReadPageOfAll(Page page, ReadTally& tally, const PageFlow& flow, const PageEnv& facts) {
  // A page that is gated off or has no reader counts as read, so it cannot turn the whole run into
  // a failure.
  if (!ReadGate(page, facts)) return true;
  const PageHandlers handlers = flow.Handlers(page);
  if (!handlers.read) return true;
  QString errText;
  const bool ok = handlers.read(facts, tally, errText);
  if (ok) return true;
  // In debug mode the DPL page's failure is told at once with its own text and then left out of
  // the closing summary.
  if (page == Page::Dpl && facts.debugMode) {
    ShowDebugMessage(errText, facts);
    return true;
  }
  return !FailureCounts(page, facts);
}

void ReadAllPages(ReadProgress& progress, const ReadFlowUi& ui, const PageFlow& flow) {
  printer::Connection port = printer::ConnectCurrentPort({.report = false}, printer::CloseEth);
  if (!port.IsOpen()) {
    OnGui(ui.readingDone);
    port.WorkSession().ReportError(flow.Facts().language.msgTitleError, port.OpenError());
    return;
  }
  // The window stays live while the pages are read: no other work may open or
  // close the port under this thread, or its replies would land in the pages.
  std::optional<printer::ThreadPortHold> hold(std::in_place, port.WorkSession());
  ReadTally& tally = progress.Tally();
  tally.ClearErrors();
  tally.RestartCount();
  bool success = true;
  const PageEnv facts = flow.Facts();
  if (const auto prepare = flow.Handlers(Page::Common).prepareRead) prepare();
  for (Page page : ReadOrder()) {
    if (ReadStopRequested()) break;
    // The page is read before the earlier result is combined, so one failed page does not keep the
    // later ones from being read. With the operands swapped, the && would skip them.
    success = ReadPageOfAll(page, tally, flow, facts) && success;
  }
  OnGui(ui.readingDone);
  // The port is closed before the hold is released; the other way round, other work could get at
  // the port while this thread still has it open.
  port.Close();
  hold.reset();
  // A stopped read reports nothing: its window is going.
  if (!success && !ReadStopRequested()) {
    const QString tipKey = QStringLiteral("readDataErrorTip");
    // The general tip replaces the collected lines only when paramZone is not 0 and the language
    // has a text for it.
    const bool tip = facts.paramZone != 0 && !LangText(tipKey).isEmpty();
    facts.Tell(tip ? core::Notice::Error(tipKey) : core::Notice::ErrorLiteral(tally.ErrorText()));
  }
  progress.FinishReadAll();
}

}  // namespace

// Shows the DPL reader's own text in debug mode only (and not from a stopped read).
void ShowDebugMessage(const QString& text, const PageEnv& facts) {
  if (facts.debugMode && !ReadStopRequested()) facts.Tell(core::Notice::ErrorLiteral(text));
}

int ProgressMaxFor(const catalog::PageFacts& model) { return model.readProgress60 ? kProgress60 : kProgress45; }

void RunReadAll(ReadProgress& progress, const ReadFlowUi& ui, const PageFlow& flow) {
  // Fetched outside the try so that the catch block still has something to tell through.
  const PageEnv teller = flow.Facts();
  try {
    ReadAllPages(progress, ui, flow);
  } catch (const std::exception& e) {
    OnGui(ui.readingDone);
    if (!ReadStopRequested()) teller.Tell(core::Notice::PlainLiteral(QString::fromLocal8Bit(e.what())));
  }
  // Repeats the call at the end of ReadAllPages because a port that did not open, or an exception,
  // skips that one. Without it a thread waiting for the finished flag could wait forever.
  progress.FinishReadAll();
  if (!ReadStopRequested()) platform::Clock().Sleep(kPanelLingerMs);
  OnGui(ui.finished);
}

void ReadPageParam(Page page, ReadTally& tally, const PageFlow& flow) {
  const PageEnv facts = flow.Facts();
  if (!ReadGate(page, facts)) return;
  const PageHandlers handlers = flow.Handlers(page);
  if (!handlers.read) return;
  if (handlers.prepareRead) handlers.prepareRead();
  QString errText;
  // The reader runs first and FailureCounts is asked only after a failure, so the page is read in
  // either case.
  if (!handlers.read(facts, tally, errText) && FailureCounts(page, facts))
    facts.Tell(core::Notice::ErrorLiteral(tally.ErrorText()));
}

void ReadOnePage(Page page, ReadTally& tally, const ReadFlowUi& ui, const PageFlow& flow) {
  const PageEnv teller = flow.Facts();
  try {
    printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return;
    QString error;
    const PageEnv before = flow.Facts();
    const AccessPrepared prepared = PrepareParamAccess(before.Access(), &error);
    if (prepared == AccessPrepared::ResolutionNotWhole) before.Tell(core::Notice::PlainLiteral(error));
    // These early returns leave before the waiting label is shown, so they need not hide it.
    if (prepared != AccessPrepared::Ready) return;
    if (ui.showWaiting) OnGui([&] { ui.showWaiting(true); });
    tally.ClearErrors();
    const bool detectOnly = page == Page::MediaGeometry || page == Page::Bluetooth || page == Page::Ethernet ||
                            page == Page::Other;
    // A question or a model apply that could not reach the printer has said why.
    bool reached = true;
    // These four pages need only the key or text protocol detected; the others apply the printer
    // model if a hook is set. Without a hook, reached stays true and the read goes on.
    if (detectOnly)
      reached = DetectParamProtocol(before.Model()).has_value();
    else if (flow.hooks != nullptr && flow.hooks->applyPrinterModel)
      reached = flow.hooks->applyPrinterModel();
    QString openError;
    if (reached && printer::OpenCurrentPortText(openError, true)) ReadPageParam(page, tally, flow);
    port.Close();
  } catch (const std::exception& e) {
    teller.Tell(core::Notice::PlainLiteral(QString::fromLocal8Bit(e.what())));
  }
  // Placed after the catch so the waiting label is also hidden when a read throws.
  if (ui.showWaiting) OnGui([&] { ui.showWaiting(false); });
}

void ReadAllThread::run() { RunReadAll(progress_, ui_, flow_); }

}  // namespace config
