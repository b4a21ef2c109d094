// One row of a work list, which is also the record of its job: the row's named controls, reached
// through this one type so that no other code spells their names.
#pragma once

#include <cstdint>
#include <string>

#include "pipeline/RowChange.h"
#include "pipeline/RowTexts.h"

class CControl;

// The values two rows of the operations list exchange when the user reorders them.
struct RowValues {
  std::string fileName;
  std::string filePath;
  std::string pageText;
  std::string pageRange;
  int progressValue = 0;
  std::string progressText;
};

class JobRow {
 public:
  static constexpr const char* kReadingPages = kReadingPagesText;
  static constexpr const char* kHasPassword = kHasPasswordText;
  static constexpr const char* kAllPages = kAllPagesText;

  explicit JobRow(CControl* row) : m_row(row) {}
  // The row a button of it belongs to: buttons sit in a cell, the cell in the row.
  static JobRow OfButton(CControl* button);

  CControl* Control() const { return m_row; }
  explicit operator bool() const { return m_row != nullptr; }

  void SetNumber(int number);
  std::string Number() const;
  std::string FileName() const;
  void SetFileName(const std::string& name);
  std::string FilePath() const;
  void SetFilePath(const std::string& path);
  std::string PageText() const;
  void SetPageText(const std::string& text);
  std::string PageRange() const;
  void SetPageRange(const std::string& text);
  int ProgressValue() const;
  std::string ProgressText() const;
  void SetProgress(int value, const std::string& text);
  void SetProgressTextColour(uint32_t argb);
  std::string Password() const;
  void SetPassword(const std::string& password);
  std::string OutputPath() const;
  void SetOutputPath(const std::string& path);
  // The output format of a PDF-to-other row; -1 for rows without a format choice.
  int FormatIndex() const;
  void SetFormatIndex(int index, bool notify);
  // The reordering buttons of an operations row; rows without them ignore these.
  void EnableMoveUp(bool enabled);
  void EnableMoveDown(bool enabled);
  bool CanMoveUp() const;
  bool CanMoveDown() const;

  // The tag of the row and of its controls that report to the main window: the row's number in
  // its family's registration order.
  void SetTags(uintptr_t tag);

  RowValues Values() const;
  void SetValues(const RowValues& values);
  // Sets what the change holds and leaves the rest.
  void Apply(const RowChange& change);

 private:
  CControl* Find(const char* name) const;
  std::string TextOf(const char* name) const;
  void SetTextOf(const char* name, const std::string& text);

  CControl* m_row;
};
