#include "pipeline/ReplyDispatch.h"

#include "pipeline/RowTexts.h"

RowChange PageCountChange(const ConverterReply& reply) {
  RowChange change;
  change.pageText = reply.field1 == kPasswordPageCount ? kHasPasswordText : reply.field1;
  return change;
}

// The text shows the number as it was received; the bar takes its value.
RowChange ProgressChange(const ConverterReply& reply) {
  RowChange change;
  const int percent = ReplyNumber(reply.field1);
  change.progressValue = percent;
  change.progressText = reply.field1 + "%";
  // Once light, the text stays light: a lower figure later does not darken it again.
  if (percent > kLightProgressAbove) change.progressTextColour = kLightTextColour;
  return change;
}

RowChange ResultChange(ResultOutcome outcome, const ConverterReply& reply) {
  RowChange change;
  if (outcome == ResultOutcome::Succeeded) {
    change.progressValue = 100;
    change.progressText = kSucceededText;
    change.outputPath = *reply.field3;
    change.progressTextColour = kLightTextColour;
  } else {
    // A password that failed is not offered again by the next start.
    change.progressValue = 0;
    change.progressText = kFailedText;
    change.password = "";
    change.progressTextColour = kDarkTextColour;
  }
  return change;
}

std::optional<int> ReturnedJobSlot(const std::string& slotText) {
  const std::optional<int> slot = ReadSlotNumber(slotText);
  if (!slot || *slot < kFirstJobSlot || *slot > kLastJobSlot) return std::nullopt;
  return slot;
}
