// This instance's end of the channel to the program: one slot, texts out, queries and the
// close notice in.
#pragma once

#include <optional>
#include <string>

// Attaches to the slot, retrying while it does not exist yet (the page-count service is started
// a moment before the program makes its slots); false when it did not appear in the time.
// Starts receiving on a thread of its own.
bool ConnectChannel(int slot, unsigned long patienceMs);

// Places a text in the mailbox, waiting while the program has not taken the previous one;
// false when the time ran out, the channel was closed or the text does not fit.
bool SendText(const std::string& text, unsigned long patienceMs);

// The next text the program sent, waiting up to the time; nothing on a time-out or once the
// channel is closed.
std::optional<std::string> NextText(unsigned long waitMs);

// True once the program has said that it is going away, or has gone without a word.
bool ChannelClosed();

// Takes the channel as closed: the program has ended without closing it.
void MarkChannelClosed();

// Leaves the slot; the receiving thread ends within one wait of the channel.
void DisconnectChannel();
