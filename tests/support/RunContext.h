#pragma once
// A context of its own for a program without a test main (a benchmark, a fuzz
// target): it holds the run objects of the libraries the program links and is
// installed for the scope.
#include "core/AppContext.h"
#include "support/RunObjects.h"

namespace testenv {

class RunContext {
 public:
  RunContext() { MakeRunObjects(context_); }
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  core::AppContext& Context() { return context_; }

 private:
  core::AppContext context_;
  core::ScopedContext scope_{context_};
};

}  // namespace testenv
