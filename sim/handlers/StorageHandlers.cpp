// The printer's file storage: getval of the used and free amounts (both key
// spellings) as decimal texts, and getval of a file kind as its names joined
// by commas and a NUL (Faults::endlessLists: without end). Files the receiver
// completed join the store before each answer.
// An amount the personality or a test sets as a text is answered as it is.
#include "../HandlerRegistry.h"
#include "../TransferReceiver.h"

namespace sim {

namespace {

void TakeReceived(SimContext& ctx, TransferReceiver& receiver) {
  for (const ReceivedFile& file : receiver.TakeStored()) ctx.store.AddStored(file.kind, file.name, file.data.size());
}

QByteArray Text(qint64 number) { return QByteArray::number(number) + '\0'; }

// A text the personality or a test set for the key stands for the amount.
QByteArray Amount(SimContext& ctx, qint64 computed) {
  const std::optional<QByteArray> set = ctx.store.Text(ctx.frame.Key());
  return set ? *set + '\0' : Text(computed);
}

}  // namespace

void RegisterStorageHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver) {
  for (const char* key : {"use_capacity", "used_capacity"}) {
    registry.On(FrameKind::TextCommand, "getval", key, [receiver](SimContext& ctx) {
      TakeReceived(ctx, *receiver);
      ctx.Reply(Amount(ctx, ctx.store.StoredBytes()));
    });
  }
  for (const char* key : {"remain_capacity", "free_capacity"}) {
    registry.On(FrameKind::TextCommand, "getval", key, [receiver](SimContext& ctx) {
      TakeReceived(ctx, *receiver);
      ctx.Reply(Amount(ctx, std::max<qint64>(0, ctx.personality.capacity - ctx.store.StoredBytes())));
    });
  }
  for (const char* kind : {"bitmaps", "labels", "autoform", "fonts", "application", "csv_file", "rfid_firmware"}) {
    registry.On(FrameKind::TextCommand, "getval", kind, [receiver](SimContext& ctx) {
      TakeReceived(ctx, *receiver);
      const QList<QByteArray> names = ctx.store.Stored(ctx.frame.Key());
      QList<QByteArray> again;
      for (const QByteArray& name : names) again << ',' + name;
      ctx.ReplyList(names.join(',') + '\0', names.join(','), again);
    });
  }
}

}  // namespace sim
