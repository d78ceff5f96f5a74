#pragma once
// The printer's file storage: how much is used and how much is free, asked
// with two getval keys on the open current port. One routine serves every
// caller (the download starts and ends, the deletes of the stored-file
// lists, the panels shown); what sets the callers apart is a parameter: the
// keys, the stamps of their error boxes and where the free amount goes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/Prompts.h"
#include "downloads/DownloadTexts.h"
#include "printer_io/Reply.h"

namespace downloads {

class TransferState;

// The getval keys with their quotes, as the printer layer's command names.
struct CapacityKeys {
  QByteArray used;
  QByteArray free;
};

// "use_capacity" / "remain_capacity": what the download frames and the screen
// files dialog ask, whatever the model and protocol mode.
CapacityKeys FixedCapacityKeys();
// FixedCapacityKeys, or in protocol mode 1 for models outside the three-model
// key-protocol list (KeyProtocolModelsA) "used_capacity" / "free_capacity".
CapacityKeys CapacityKeysFor(bool inThreeModelKeyList, int protocolMode);
// The keys of the current model and protocol mode.
CapacityKeys CurrentCapacityKeys();

struct CapacityQuery {
  CapacityKeys keys = CurrentCapacityKeys();
  // The stamps of the boxes for an amount FormatThousands refuses.
  QString usedFormatStamp = QStringLiteral("20200525_181501");
  QString freeFormatStamp = QStringLiteral("20200525_181502");
  // The stamp of the box for a free amount that is no number.
  QString failureStamp = QStringLiteral("20200525_175901");
  // Receives the free amount as the size limit of the next download; may be null.
  TransferState* limit = nullptr;
  TextLookup texts;  // the texts of the label
  // Shows the boxes of the amounts that are refused, as they are read.
  core::Prompts* prompts = nullptr;
  // The reader of one key's reply; GetVal when empty (tests give their own).
  std::function<QString(const QByteArray& key)> read;
};

struct StorageCapacity {
  bool read = false;   // both amounts arrived and the free one is a number
  // Ok, or how the line failed under a question (a silent printer is no
  // failure): what came then is no answer, and nothing more was asked.
  printer::Status status;
  QString usedText;    // with the thousands separators
  QString freeText;
  std::int64_t freeBytes = 0;
  QString labelText;   // "SpaceInfo" with {0} free and {1} used
};

// GetSpace: the used amount, then the free amount. An empty reply, or a line
// that failed under a question (its status kept), gives up silently; an
// amount FormatThousands refuses shows its box and goes on with the text; a
// free amount that is no decimal number shows the failure box. The limit is
// set only from a complete answer.
StorageCapacity GetSpace(const CapacityQuery& query);

}  // namespace downloads
