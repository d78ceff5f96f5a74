#pragma once
// The printers that say more than their answers, as fault cases switched on in
// the simulated printer and its transfer receiver.
#include <functional>

#include "Faults.h"
#include "transfers/TransferFaults.h"

namespace testenv::talkative {

using FaultSetter = std::function<void(sim::Faults&, sim::TransferFaults&)>;

inline void StrayBytes(sim::Faults& f, sim::TransferFaults&) {
  f.strayBytes = "~~~";
  f.straySilenceMs = 60;
}
inline void EndlessTrickle(sim::Faults& f, sim::TransferFaults&) { f.endlessReply = sim::Faults::Endless::Trickle; }
inline void EndlessFlood(sim::Faults& f, sim::TransferFaults&) { f.endlessReply = sim::Faults::Endless::Flood; }
inline void DuplicatedAcks(sim::Faults&, sim::TransferFaults& t) { t.duplicateChunkAcks = true; }
inline void DuplicatedAcksRefusedLastChunk(sim::Faults&, sim::TransferFaults& t) {
  t.duplicateChunkAcks = true;
  t.refuseShortChunk = true;
}

}  // namespace testenv::talkative
