// The engine's way to the converter program: the channel's server half and the converter's
// instances. The program's link is the shared-memory channel and the shell (ChannelLink_win);
// tests give the engine one of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ConverterLink {
 public:
  // Called on the receiver thread with the slot and the text a converter instance sent.
  using Receive = std::function<void(int slot, const std::string& text)>;

  virtual ~ConverterLink() = default;

  // Creates the slots; texts received from then on go to `receive`.
  virtual void Open(int slots, Receive receive) = 0;
  // Receiver thread: runs until Close.
  virtual void RunReceiver() = 0;
  // Releases the slots, which tells the converter instances the program is going away.
  virtual void Close() = 0;

  // Places a text in slot 0; false while the page-count service has not taken the last one.
  virtual bool SendToPageService(const std::string& command) = 0;
  // Starts the converter program with the arguments, unwatched (the page-count service).
  virtual void StartConverter(const std::string& arguments) = 0;
  // Starts a job instance and watches it until ResultArrived for its slot; `failure` is the
  // received text that ends the job should it end without a result. False when it did not start.
  virtual bool StartJob(int slot, const std::string& arguments, const std::string& failure) = 0;
  // Receiver thread: a result arrived on the slot.
  virtual void ResultArrived(int slot) = 0;
  // Launcher thread: the failures of watched instances that ended without a result.
  virtual std::vector<std::string> TakeAbandoned() = 0;
};
