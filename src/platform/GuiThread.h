#pragma once
// Hand-over of work to the GUI thread. A worker never touches a widget: it runs
// the widget work through RunOnGuiThread (blocking, like a synchronised call) or
// PostToGuiThread (fire and forget). The GUI thread must never block waiting for
// a worker that may be inside RunOnGuiThread; it waits with events processed.
#include <functional>

class QThread;

namespace platform {

// True on the thread of the application object (or when there is none).
bool IsGuiThread();
// Runs fn on the GUI thread and returns when it has run; runs it directly when
// called on the GUI thread or when no application object exists.
void RunOnGuiThread(const std::function<void()>& fn);
// Queues fn to run on the GUI thread; runs it directly when there is no application.
void PostToGuiThread(std::function<void()> fn);
// Asks Thread to stop (its interruption request) and waits for it with events
// processed, so its hand-overs are served; false when it has not ended within
// timeoutMs.
bool StopAndWaitServingEvents(QThread& thread, int timeoutMs);

}  // namespace platform
