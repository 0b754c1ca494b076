// How the layer runs the program's handlers of an event, so that each window hears once that the
// event has been handled.
#pragma once

#include <functional>

// Runs 'Handler', one of the program's handlers of an event; once the outermost such handler has
// returned, each window's OnHandled runs.
void Handle(const std::function<void()>& Handler);
