#pragma once
// Plugs the core windows into the layers below: the message form into the
// dialog facade, the waiting window and the test-configuration dialog into
// the context's hooks. The program calls this once at start.
namespace core {

void InstallCoreDialogs();

}  // namespace core
