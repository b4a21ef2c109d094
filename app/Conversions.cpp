// Starting a conversion from a family's start button: the kind comes from the work area's
// options, the engine turns the rows into jobs, and the family shows it is busy until the last
// result has come back.
#include "MorvaneWnd.h"

#include "OptionRules.h"

std::string CMorvaneWnd::StartKind(ConversionFamily family) const {
  const auto selected = [this](const char* option) { return IsSelected(option); };
  switch (family) {
    case ConversionFamily::topdf: return TopdfKind(selected);
    case ConversionFamily::operto: return OpertoKind(selected);
    default: return std::string();
  }
}

void CMorvaneWnd::StartConversion(int list) {
  ConversionFamily family;
  if (!FamilyFromNumber(list, family) || m_engine.Busy(family)) return;
  ShowFamilyBusy(list, true);
  if (!m_engine.StartConversion(family, StartKind(family))) ShowFamilyBusy(list, false);
}
