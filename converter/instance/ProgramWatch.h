// Every instance ends with the program that started it: a program that crashes or is ended
// from the task manager never tells its instances to go. The program is the process that
// started this one; an instance started by another instance (the page-count service's successor
// after a crash) watches the program that one watched, handed down in the environment.
#pragma once

enum class ProgramWatch {
  kWatching,     // `gone` will be called on a thread of its own when the program ends
  kProgramGone,  // the program had already ended
  kUnknown,      // the program cannot be found or looked at; nothing is watched
};

ProgramWatch WatchProgram(void (*gone)());
