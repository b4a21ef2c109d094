// The converter's own log: one line per event, appended by every instance to one file in the
// program's data folder ("LumvexConverter\log\Tarnel.log" under the user profile), which is
// started afresh once it passes about a megabyte.
#pragma once

#include <string>

// Names this instance in its lines ("page" for the page-count service, "job 3" for slot 3).
void SetLogName(const std::string& name);

void Log(const std::string& line);
