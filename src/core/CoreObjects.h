#pragma once
// The core's objects that live for the whole run and need nothing of start-up
// to be made: the start-up and waiting-window hooks, the start switches, the
// current language, the box captions, the debug log's locks, the developer
// test window's log and the companion library's binding. The composition root
// makes them before it fills the hooks; a test's fresh context makes them too.
namespace core {

class AppContext;

// Makes those of the objects the context does not hold yet.
void MakeCoreObjects(AppContext& context);

}  // namespace core
