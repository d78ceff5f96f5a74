#pragma once
// A figure of the performance table (docs/performance.md): what was measured,
// the program's figure, the limit it is held to (a reference program, a warm
// run, a bare socket, a smaller input), their ratio and the goal for the
// ratio. A benchmark prints each figure as one line on standard output,
//
//   FIGURE <what>|<program>|<limit>|<ratio>|<goal>|<met or missed>
//
// and scripts/bench-table.sh gathers the lines of the benchmarks that
// bench/CMakeLists.txt lists in NV_FIGURE_BENCHMARKS into the table. A figure
// goes into the table as it is printed: say in `what` how it was measured
// (best of several runs, CPU time, a mean) when it matters.
#include <cstdio>
#include <string>

namespace bench {

struct Figure {
  enum class Goal { AtMost, AtLeast };

  std::string what;     // e.g. "INI load, 50 MB against 5 MB"
  std::string program;  // the program's figure with its unit
  std::string limit;    // what it is held to, with its unit
  double ratio = 0;     // program against limit
  Goal goal = Goal::AtMost;
  double bound = 1;     // the ratio the goal allows

  bool Met() const { return goal == Goal::AtMost ? ratio <= bound : ratio >= bound; }
  std::string Line() const;
  void Print() const {
    std::printf("%s\n", Line().c_str());
    std::fflush(stdout);
  }
};

// A value with as many decimals as it takes to show two or three digits.
inline std::string Number(double value) {
  const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

inline std::string Ms(double ms) { return Number(ms) + " ms"; }

// A value as written at its shortest: 12, 1.3, 0.8.
inline std::string Shortest(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

inline std::string Figure::Line() const {
  // The fields are separated by '|', so a field cannot hold one.
  const auto field = [](std::string text) {
    for (char& c : text)
      if (c == '|') c = '/';
    return text;
  };
  const std::string goalText = (goal == Goal::AtMost ? "≤ " : "≥ ") + Shortest(bound);
  return "FIGURE " + field(what) + '|' + field(program) + '|' + field(limit) + '|' + Number(ratio) + '|' +
         goalText + '|' + (Met() ? "met" : "missed");
}

}  // namespace bench
