/*
 * Asks the printer for its used and free storage and prepares both amounts for display. The key
 * functions choose which pair of names is asked; GetSpace then puts the questions one after the
 * other, and each early return leaves read false. Refused amounts are reported through the query's
 * prompts while the exchange is still going on.
 */
#include "downloads/StorageCapacity.h"

#include "catalog/SelectedModel.h"
#include "core/NumberTexts.h"
#include "downloads/TransferState.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"

namespace downloads {

namespace {

// The literal tail reads as a space, the detail, then the stamp in brackets, such as " detail
// (ERRNO:stamp)"; the stamp tells apart boxes that share the same title and word.
void BreakDownBox(core::Prompts& prompts, const QString& detail, const QString& stamp) {
  prompts.Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("Lang_Word_BreakDown"))
                   .ThenLiteral(u' ' + detail + QStringLiteral(" (ERRNO:") + stamp + u')'));
}

// The amount with its separators; a refusal is shown and the text kept.
QString Formatted(core::Prompts& prompts, const QString& amount, const QString& stamp) {
  QString error;
  QString result;
  core::FormatThousands(amount, error, result);
  if (!error.isEmpty()) BreakDownBox(prompts, error, stamp);
  return error.isEmpty() ? result : amount;
}

}  // namespace

CapacityKeys FixedCapacityKeys() { return {printer::CmdName_use_capacity, printer::CmdName_remain_capacity}; }

CapacityKeys CapacityKeysFor(bool inThreeModelKeyList, int protocolMode) {
  if (!inThreeModelKeyList && protocolMode == 1)
    return {printer::CmdName_used_capacity, printer::CmdName_free_capacity};
  return FixedCapacityKeys();
}

// Also the default for CapacityQuery::keys, so building a query without naming keys already
// consults the selected profile and the current session.
CapacityKeys CurrentCapacityKeys() {
  return CapacityKeysFor(catalog::SelectedProfile()->Protocol().keyGroupA,
                         printer::CurrentSession().ProtocolMode());
}

StorageCapacity GetSpace(const CapacityQuery& query) {
  // GetVal's exchange with how it went, or the reader the query brings.
  const auto ask = [&query](const QByteArray& key) {
    // A reader brought by the query returns text alone, so the reply keeps its default status.
    if (!query.read) return printer::AskValue(printer::CurrentSession(), key);
    printer::Reply<QString> reply;
    reply.value = query.read(key);
    return reply;
  };
  StorageCapacity result;
  const printer::Reply<QString> used = ask(query.keys.used);
  // The line's status is looked at before the text, because text from a failed line must not pass
  // for an amount.
  if (used.status.LineFailed()) {
    result.status = used.status;
    return result;
  }
  if (used.value.isEmpty()) return result;
  // Formatting comes before the second question, so a box about the used amount appears before the
  // free amount is asked. From here on query.prompts must not be null.
  const QString usedText = Formatted(*query.prompts, used.value, query.usedFormatStamp);
  const printer::Reply<QString> freeReply = ask(query.keys.free);
  if (freeReply.status.LineFailed()) {
    result.status = freeReply.status;
    return result;
  }
  const QString& free = freeReply.value;
  if (free.isEmpty()) return result;
  bool number = false;
  // The raw reply is parsed, not the formatted text, whose separators would make it fail:
  // "1048576" is accepted, "12KB" is not.
  const std::int64_t freeBytes = free.toLongLong(&number);
  if (!number) {
    BreakDownBox(*query.prompts, QStringLiteral("'%1' is not a valid integer value").arg(free), query.failureStamp);
    return result;
  }
  // Past every early return, so a failed query leaves the earlier limit as it was.
  if (query.limit != nullptr) query.limit->MaxDownloadSize = freeBytes;
  result.read = true;
  result.usedText = usedText;
  result.freeText = Formatted(*query.prompts, free, query.freeFormatStamp);
  result.freeBytes = freeBytes;
  result.labelText = FillTwo(query.texts(QStringLiteral("SpaceInfo")), result.freeText, result.usedText);
  return result;
}

}  // namespace downloads
