#pragma once
// Plugs the core windows into the layers below: the message form into the
// dialog facade, the waiting window and the test-configuration dialog into
// TGlobalVar. The program calls this once at start.
void InstallCoreDialogs();
