#pragma once
// The station's fixed sequence: 32 steps in execution order, each a command
// code, the kind of judgement and the limit keys it reads. Groups only name
// the parts of the run; any failing step ends the run.
#include <cstdint>
#include <span>

namespace production {

enum class StepKind {
  MachineCode,    // writes the machine code, a text reply must echo it
  IntRange,       // Min <= value <= Max
  IntEqual,       // value = expected
  IntNotEqual,    // value <> reference
  FontCrc,        // sends start and length, value = expected
  Bool,           // a Boolean reply of true
  OperatorJudged  // reply ignored, the operator passes or fails
};

struct StationStep {
  const char* caption;  // language key of the step's caption
  std::uint16_t command;
  StepKind kind;
  int group;                        // 1..8
  const char* minKey = nullptr;     // range: Min; equality: the expected value
  const char* maxKey = nullptr;     // range: Max
};

inline constexpr std::uint16_t kMesCmdMachineCode = 237;
inline constexpr std::uint16_t kMesCmdFontCrc = 242;
// What ends block 1 of the machine-code request.
inline constexpr char kMachineCodeEnd = 0x0A;
// The longest machine code the request carries, in bytes.
inline constexpr int kMachineCodeMaxBytes = 16;

std::span<const StationStep> StationSteps();

// The judgement of an integer reply: kind 0 range, 1 above, 2 below, 3 equal,
// 4 not equal; any other kind fails. Unsigned 32-bit throughout.
bool JudgeInt(int kind, std::uint32_t value, std::uint32_t min, std::uint32_t max);

}  // namespace production
