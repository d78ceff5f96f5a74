#pragma once
// Plugs the core windows into the layers below: the message form into the
// dialog facade, the waiting window, the test-configuration dialog and the
// start-up prompts into the context's hooks. The program calls this once at start.
#include "core/Notice.h"

namespace core {

void InstallCoreDialogs();
// The texts start-up's notices read: titled as the standard boxes, the keys of
// the current language.
TextLookup StartupTexts();

}  // namespace core
