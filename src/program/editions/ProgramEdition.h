#pragma once
// The edition of the running program: made at start from the Option.ini tool
// type and edition code and owned by the application context, where its
// readers find it (core::Context().Find<program::Edition>()).
#include <QString>
#include <memory>

#include "program/editions/Edition.h"

namespace program {

// An edition object of one's own (tests, tools): not the program's.
std::unique_ptr<Edition> MakeOemEdition(const QString& toolType, const QString& oemCo, const EditionContext& context);

// The context of the running program: debug mode, the test-mode marker and the
// language display names of the shared-text object.
EditionContext ProgramEditionContext();

// Makes the program's edition in the context.
Edition& EmplaceProgramEdition(const QString& toolType, const QString& oemCo);

// Installs the start-up hooks that make the program's edition at the core's
// edition step (once) and free it at the matching shut-down step. The context
// owns the object; the core keeps no pointer to it.
void InstallEditionFactory();

}  // namespace program
