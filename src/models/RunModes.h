#pragma once
// The command-line modes of the run, fixed at start from the first argument
// (only the first one counts, exactly): "-Factory" opens the factory functions,
// "-Agent" the agent's. Made by the models layer at start; a reader that finds
// none (core::Context().Find) runs without the modes' objects.
#include <QString>

namespace models {

struct RunModes {
  explicit RunModes(const QString& firstArgument)
      : factory(firstArgument == QLatin1String("-Factory")), agent(firstArgument == QLatin1String("-Agent")) {}

  const bool factory;
  const bool agent;
};

}  // namespace models
