// Work with a time limit. The PDF library reads whatever a file holds; a hostile file can make
// it work for very long, so each file's work runs on a thread of its own that the caller stops
// waiting for when its time is up.
#pragma once

#include <atomic>
#include <functional>

// Runs the work on a new thread with a large stack and waits up to the time. True when it
// finished in time; false when it did not (it then runs on, and everything it uses must be
// owned by the work itself) or no thread could be started. With `lastStep`, where the work
// stores the system's tick count (milliseconds) whenever it moves on, the time counts from its
// last step instead: long work that keeps moving is not cut short, work that stalls is.
bool RunWithin(std::function<void()> work, unsigned long milliseconds,
               const std::atomic<unsigned long long>* lastStep = nullptr);
