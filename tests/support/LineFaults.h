#pragma once
// The ways the line fails under one question to the simulated printer, for the
// flows that must tell a failed line from a printer that stays silent: the
// connection drops at the question, the question's write is refused, the
// printer floods the line after its answer, or the port is gone for good.
#include <QByteArray>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Faults.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ReplyReaders.h"
#include "support/SimDevice.h"

namespace testenv {

struct LineFault {
  const char* name;
  // Arms the fault before the question of Key (a command name, quotes and all) is asked.
  void (*arm)(SimDevice& sim, const QByteArray& key);
  bool needsOpenPort;  // arming asks a question of its own: the port must be open
  bool reopenRefused;  // the port would not open again: the open's box is what the user sees
  // How it strikes from within the write of a question the flow reaches after
  // others (Question: bytes that write holds); none: as Arm does.
  void (*strikeInFlow)(SimDevice& sim, const QByteArray& question) = nullptr;
  // It follows the answer: a reply of known size is taken whole, and the next
  // question meets the fault.
  bool afterTheAnswer = false;
};

inline void PrintTo(const LineFault& fault, std::ostream* os) { *os << fault.name; }

inline void DropOnNextFrame(SimDevice& sim) {
  sim::Faults drop;
  drop.dropOnNextFrame = true;
  sim.Printer().SetFaults(drop);
}

// clang-format off
inline const LineFault kLineFaults[] = {
    {"LineDropped", [](SimDevice& sim, const QByteArray&) { DropOnNextFrame(sim); }, false, false},
    {"WriteRefused", [](SimDevice& sim, const QByteArray& key) { sim.FailWritesContaining(key); }, false, false},
    {"FloodAfterTheAnswer",
     [](SimDevice& sim, const QByteArray&) {
       sim::Faults flood;
       flood.endlessReply = sim::Faults::Endless::Flood;
       sim.Printer().SetFaults(flood);
     }, false, false, nullptr, true},
    // The line dropped under an earlier question, and the printer stays away.
    // In a flow's later question: the connection is gone at its write, and
    // the port will not open again.
    {"PortGoneForGood",
     [](SimDevice& sim, const QByteArray&) {
       DropOnNextFrame(sim);
       sim.RefuseOpens(true);
       printer::GetValAsText(printer::CmdName_speed);
     }, true, true,
     [](SimDevice& sim, const QByteArray& question) {
       sim.LoseConnectionAtWriteContaining(question);
       sim.RefuseOpens(true);
     }},
};
// clang-format on

// Arms Fault to strike at the first write holding Question: the questions
// before it go as usual.
inline void ArmAtQuestion(SimDevice& sim, const LineFault& fault, const QByteArray& question) {
  const auto strike = fault.strikeInFlow != nullptr ? fault.strikeInFlow : fault.arm;
  sim.BeforeWriteContaining(question, [&sim, strike, question] { strike(sim, question); });
}

// The faults a test can arm before the flow opens the port.
inline std::vector<LineFault> LineFaultsBeforeTheOpen() {
  std::vector<LineFault> faults;
  std::copy_if(std::begin(kLineFaults), std::end(kLineFaults), std::back_inserter(faults),
               [](const LineFault& fault) { return !fault.needsOpenPort; });
  return faults;
}

// Each case of a flow's table under each fault that Keep keeps.
template <typename Cases, typename Keep>
auto UnderLineFaults(const Cases& cases, Keep keep) {
  using Case = std::decay_t<decltype(*std::begin(cases))>;
  std::vector<std::tuple<Case, LineFault>> combined;
  for (const Case& c : cases)
    for (const LineFault& fault : kLineFaults)
      if (keep(c, fault)) combined.emplace_back(c, fault);
  return combined;
}
template <typename Cases>
auto UnderLineFaults(const Cases& cases) {
  return UnderLineFaults(cases, [](const auto&, const LineFault&) { return true; });
}

// Keeps the faults a write without an answer meets: a flood follows an answer.
inline constexpr auto StrikesAWrite = [](const auto& /*case*/, const LineFault& fault) {
  return !fault.afterTheAnswer;
};

// The name of a case under a fault: the case's name, then the fault's.
struct CaseAndFaultName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
  }
};

}  // namespace testenv
