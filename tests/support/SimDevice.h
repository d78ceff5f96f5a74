#pragma once
// The simulated printer behind the device library, in the test's process and
// on virtual time: every write goes through the simulator's own decoder and
// handlers, and each reply becomes readable at the virtual time the simulator
// asked for. Opening and closing the port show in its event log as a
// connection, so a test can assert that a flow closed the port. Every fault
// plays here, the endless filler too: a flood keeps more bytes waiting than any
// reader takes, a trickle brings one every kTrickleMs of virtual time.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "SimPrinter.h"
#include "platform/device/DeviceLibrary.h"

namespace testenv {

class SimDevice {
 public:
  explicit SimDevice(sim::Personality personality);
  ~SimDevice();

  platform::device::TransportFactory Factory();
  sim::SimPrinter& Printer();
  sim::EventLog& Log();
  // Transports opened and not yet closed.
  int OpenConnections() const;
  // Failure switches: every open fails; a write holding Bytes fails (and does
  // not reach the simulator).
  void RefuseOpens(bool refuse);
  void FailWritesContaining(const QByteArray& bytes);
  // The connection is gone at a write holding Bytes: it fails as on a closed
  // connection, and so does every later write and read.
  void LoseConnectionAtWriteContaining(const QByteArray& bytes);
  // Runs Action once, at the first write holding Bytes, before that write is
  // taken: a fault armed there strikes at that question, after the ones
  // before it went as usual.
  void BeforeWriteContaining(const QByteArray& bytes, std::function<void()> action);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The personality of a model from the shipped per-model file.
sim::Personality ModelPersonality(const QString& model);

}  // namespace testenv
