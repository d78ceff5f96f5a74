// The printer's side of the file and firmware transfers: every frame the
// transfer recognizer claims, the start commands of block transfers, and the
// 4-byte answer to "pack_length". The receiver keeps the files and decides the
// answers.
#include "../HandlerRegistry.h"
#include "../TransferReceiver.h"

namespace sim {

void RegisterTransferHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver) {
  const SimHandler serve = [receiver](SimContext& ctx) {
    int restartMs = 0;
    for (const QByteArray& reply : receiver->Handle(ctx.frame, &restartMs)) ctx.Reply(reply);
    for (const ReceivedFile& file : receiver->TakeStored()) ctx.store.AddStored(file.kind, file.name, file.data.size());
    if (restartMs != 0) ctx.Restart(restartMs);
  };
  for (const char* verb : {"block", "chunk", "data", "end", "dfu_head", "dfu_body", "image", "dpl_font"})
    registry.On(FrameKind::Transfer, verb, {}, serve);
  for (const char* key : {"dfu", "update_firmware", "ota", "file", "font_download", "download", "font_download_quick",
                          "reset_printer"})
    registry.On(FrameKind::TextCommand, "do", key, serve);
  registry.On(FrameKind::TextCommand, "setval", "file_info", serve);
  registry.On(FrameKind::TextCommand, "getval", "pack_length",
              [receiver](SimContext& ctx) { ctx.Reply(receiver->PackLengthAnswer()); });
}

}  // namespace sim
