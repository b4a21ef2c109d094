// The texts the converter sends back, each a body between "<" and ">": a page count, progress in
// percent, and the one result of a job. Every reply must fit a channel mailbox.
#pragma once

#include <string>

constexpr size_t kMaxReplyBytes = 1023;

// Result codes the program acts on; any other code counts as success.
constexpr int kResultDone = 0;
constexpr int kResultFailed = -2;
constexpr int kResultNeedsPassword = -6;

// Page counts that are no count: the file needs a password, or the converter cannot tell.
constexpr int kPageCountLocked = -1;
constexpr int kPageCountUnknown = 0;

// "<key|count|path>"; empty when it would not fit (the query it answers could not have either).
std::string PageCountReply(const std::string& key, int count, const std::string& path);

// "<key|percent|path>"; empty when it would not fit.
std::string ProgressReply(const std::string& key, int percent, const std::string& path);

// "<key|code|input|third>", the third field being the output (after success) or the option to
// send again with a password (after -6). When it does not fit, the third field goes, and a
// success without its output becomes a failure; when even that does not fit, the input goes
// too, so the program at least learns that the job has ended and frees its slot.
std::string ResultReply(const std::string& key, int code, const std::string& input,
                        const std::string& third);
