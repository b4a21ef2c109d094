// The phases of the program's start, for the start-up benchmark. When the environment variable
// LUMVEX_STARTUP_MARKS names a file, the program notes the performance counter as each phase
// ends and writes the notes there once its first frame is painted, one "phase=count" line each;
// without the variable nothing is noted or written. The counter is the system's, so the
// benchmark can set the notes against the moment it created the process.
#pragma once

// UI thread. `phase` is a literal ("entry", "window", ...); its text is kept, not copied.
void MarkStartupPhase(const char* phase);
// Writes the phases noted so far, once; later calls do nothing.
void WriteStartupMarks();
