// The printer's side of the file and firmware transfers: every frame the
// transfer recognizer claims, the start commands of block transfers, and the
// 4-byte answer to "pack_length". The receiver keeps the files and decides the
// answers. A file started with do "download" of a stored kind joins the file
// catalogue once its first block is in, under the name the start gave.
#include "../HandlerRegistry.h"
#include "../TransferReceiver.h"

namespace sim {

namespace {

const QList<QByteArray> kStoredKinds = {"bitmaps", "fonts", "labels", "autoform", "application", "csv_file"};

// The stored file a running block download will become.
struct PendingStoredFile {
  QByteArray kind;
  QByteArray name;
};

void CatalogueOnFirstBlock(SimContext& ctx, const TransferReceiver& receiver, PendingStoredFile& pending) {
  if (pending.kind.isEmpty()) return;
  const std::optional<ReceivedFile> file = receiver.Last("block");
  if (!file || file->packets != 1 || file->name != pending.name) return;
  FileCatalogue& files = ctx.store.Files();
  files.RemoveListed(pending.kind, pending.name);  // a download replaces its namesake
  files.Add(pending.kind, pending.name);
  pending = {};
}

}  // namespace

void RegisterTransferHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver) {
  auto pending = std::make_shared<PendingStoredFile>();
  const SimHandler serve = [receiver, pending](SimContext& ctx) {
    int restartMs = 0;
    for (const QByteArray& reply : receiver->Handle(ctx.frame, &restartMs)) ctx.Reply(reply);
    for (const DelayedWrite& report : receiver->TakeInstallReports()) ctx.ReplyLate(report.bytes, report.delayMs);
    if (std::optional<SimStream> reports = receiver->TakeInstallStream()) ctx.StartStream(std::move(*reports));
    if (receiver->TakeConnectionReset()) ctx.Restart(0);
    for (const ReceivedFile& file : receiver->TakeStored()) ctx.store.AddStored(file.kind, file.name, file.data.size());
    if (restartMs != 0) ctx.Restart(restartMs);
    if (ctx.frame.verb == "block") CatalogueOnFirstBlock(ctx, *receiver, *pending);
  };
  for (const char* verb : {"block", "chunk", "data", "end", "dfu_head", "dfu_body", "image", "dpl_font",
                           "dpl_font_data"})
    registry.On(FrameKind::Transfer, verb, {}, serve);
  for (const char* key : {"dfu", "update_firmware", "ota", "file", "font_download", "font_download_quick",
                          "lcd_logo_download", "lcd_firmware", "lcd_resources", "labeller_firmware", "update_lcd_logo",
                          "lcd_update", "rfid_update", "reset_printer"})
    registry.On(FrameKind::TextCommand, "do", key, serve);
  registry.On(FrameKind::TextCommand, "setval", "file_info", serve);
  registry.On(FrameKind::TextCommand, "getval", "lcd_logo_capacity",
              [receiver](SimContext& ctx) { ctx.Reply(receiver->LogoCapacityAnswer()); });
  registry.On(FrameKind::TextCommand, "do", "lcd_logo_eraser", serve);
  registry.On(FrameKind::TextCommand, "do", "download", [serve, pending](SimContext& ctx) {
    const QList<QByteArray>& words = ctx.frame.words;
    *pending = words.size() >= 3 && kStoredKinds.contains(words[1]) ? PendingStoredFile{words[1], words[2]}
                                                                      : PendingStoredFile{};
    serve(ctx);
  });
  // The RFID limit keys ("paper" or "ribbon") come in blocks like a download.
  registry.On(FrameKind::TextCommand, "do", "rfid_limit_key_download", [receiver](SimContext& ctx) {
    SimFrame start = ctx.frame;
    start.words = {"download", "rfid_limit_key", ctx.frame.words.value(1)};
    int restartMs = 0;
    for (const QByteArray& reply : receiver->Handle(start, &restartMs)) ctx.Reply(reply);
  });
  registry.On(FrameKind::TextCommand, "getval", "pack_length",
              [receiver](SimContext& ctx) { ctx.Reply(receiver->PackLengthAnswer()); });
}

}  // namespace sim
