// Files stored in the printer (FileCatalogue), in the text protocol: getval of
// a file kind lists it (names joined by commas, then a NUL); do "delete" with
// the kind and a name removes the file and answers "OK", or "NG" when the
// printer holds no such file; do "print" with the kind and a name prints it.
#include "../HandlerRegistry.h"

namespace sim {

namespace {

const QList<QByteArray> kKinds = {"bitmaps", "fonts", "labels", "autoform", "application", "csv_file"};

}  // namespace

void RegisterStoredFileHandlers(HandlerRegistry& registry) {
  for (const QByteArray& kind : kKinds) {
    registry.On(FrameKind::TextCommand, "getval", kind, [kind](SimContext& ctx) {
      ctx.Reply(ctx.store.Files().Listed(kind).join(',') + '\0');
    });
  }
  registry.On(FrameKind::TextCommand, "do", "delete", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.Reply(ctx.store.RemoveStored(ctx.frame.words[1], ctx.frame.words[2]) ? "OK" : "NG");
  });
  registry.On(FrameKind::TextCommand, "do", "print", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.store.Files().Print(ctx.frame.words[2], ctx.frame.words[1]);
  });
}

}  // namespace sim
