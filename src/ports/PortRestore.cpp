/*
 * Decides a model's starting port without touching widgets, session or settings. The remembered
 * kind text becomes a number, which is checked against the offered words and against the kind its
 * descriptor names; the outcome is returned as a plan for the caller to apply.
 */
#include "ports/PortRestore.h"

#include "ports/PortKinds.h"
#include "program/editions/EditionTable.h"

namespace ports {
namespace {

// 1..4 for the texts "1".."4" exactly; 0 for anything else.
int RememberedKind(const QString& text) {
  for (int kind = kKindUsb; kind <= kKindNet; ++kind) {
    if (text == QString::number(kind)) return kind;
  }
  return kKindNone;
}

}  // namespace

QStringList OfferedPortTypeWords(bool usbOnly, bool hasParallelPort) {
  if (usbOnly) return {PortTypeIndexToText(kKindUsb)};
  QStringList words;
  for (int kind = kKindUsb; kind <= kKindNet; ++kind) {
    if (kind != kKindLpt || hasParallelPort) words << PortTypeIndexToText(kind);
  }
  return words;
}

bool SkipsFirstPortRestore(const QString& oemCo) {
  const program::EditionRow* row = program::FindEditionRow(oemCo.toStdString());
  return row != nullptr && row->behaviour.skipFirstPortRestore;
}

PortRestorePlan PlanPortRestore(const QStringList& offeredWords, const RememberedPort& remembered,
                                const DefaultPorts& defaults) {
  PortRestorePlan plan;
  const int kind = RememberedKind(remembered.kindText);
  if (kind != kKindNone) {
    const bool ownKind = !remembered.descriptor.isEmpty() && KindOfDescriptor(remembered.descriptor) == kind;
    // Decided before the offer check: a remembered LPT descriptor still becomes the LPT default on
    // a model that offers no LPT, although that model then starts on another kind.
    if (ownKind && kind != kKindUsb) {
      plan.defaultKind = kind;
      plan.defaultDescriptor = remembered.descriptor;
    }
    if (offeredWords.contains(PortTypeIndexToText(kind))) {
      plan.kind = kind;
      plan.descriptor = ownKind ? remembered.descriptor : defaults.Of(kind);
      return plan;
    }
  }
  const int start = defaults.StartKind();
  // USB needs no check of its own, because both branches of OfferedPortTypeWords include it.
  plan.kind = offeredWords.contains(PortTypeIndexToText(start)) ? start : kKindUsb;
  plan.descriptor = defaults.Of(plan.kind);
  return plan;
}

}  // namespace ports
