// The program's link to the converter: the channel's server half, the shell's start of the
// converter program from the program's own folder, and the watch over the job instances.
#pragma once

#include "pipeline/engine/ConverterLink.h"
#include "pipeline/engine/JobWatch_win.h"

class CChannelLink : public ConverterLink {
 public:
  void Open(int slots, Receive receive) override;
  void RunReceiver() override;
  void Close() override;
  bool SendToPageService(const std::string& command) override;
  void StartConverter(const std::string& arguments) override;
  bool StartJob(int slot, const std::string& arguments, const std::string& failure) override;
  void ResultArrived(int slot) override { m_jobWatch.ResultArrived(slot); }
  std::vector<std::string> TakeAbandoned() override { return m_jobWatch.TakeAbandoned(); }

 private:
  CJobWatch m_jobWatch;
};
