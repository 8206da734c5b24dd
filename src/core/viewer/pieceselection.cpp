/*
 * Turns the job's piece rows into a grid of text cells, lets the user switch rows on and off, and
 * turns the cells back into numbers in the job. fill comes first; selectCell then sets the current
 * row, toggleCurrentRow switches it and recounts, and writeChoice ends the round. The choice cells
 * hold the fixed words the rules compare, so translation happens only where a cell is shown.
 */
#include "core/viewer/pieceselection.h"

#include "core/base/format.h"
#include "core/catalog/sheetfile.h"
#include "core/model/session.h"

namespace qv {

uint32_t leadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint32_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + static_cast<uint32_t>(text[i] - '0');
  return n;
}

void PieceSelection::fill(const Job& job, uint16_t sheetSource, SheetSize sheetToFit) {
  sheet = sheetToFit;
  availableCount = 0;
  selectedCount = 0;
  cells[0] = {" #", "Largo", "Ancho", "Cantidad", "Usar"};
  for (int i = 1; i <= kMaxRows; ++i) {
    auto& c = cells[static_cast<std::size_t>(i)];
    c = {format("%d. ", i), "", "", "", ""};
    const PieceRow& p = job.row(i);
    if (p.length != 0) c[kLengthColumn] = std::to_string(p.length);
    if (p.width != 0) c[kWidthColumn] = std::to_string(p.width);
    // A row with a length but no pieces shows "0", which bars it from being chosen; a blank row
    // keeps an empty quantity and is barred by its empty width instead.
    if (!c[kLengthColumn].empty()) c[kQuantityColumn] = "0";
    availableCount = static_cast<uint16_t>(availableCount + p.quantity);
    if (p.quantity != 0) c[kQuantityColumn] = std::to_string(p.quantity);
    if (c[kQuantityColumn] != "0" && !c[kWidthColumn].empty()) c[kChoiceColumn] = kNotChosen;
    if (sheetSource != kSourceRemainders && p.quantity != 0) {
      // For a sheet of 2000 x 1000, a piece of 900 x 1800 fails straight (1800 > 1000) but fits
      // turned (1800 <= 2000 and 900 <= 1000), so it stays selectable. One of 2100 x 500 fails
      // both ways.
      const bool straight = p.length <= sheet.length && p.width <= sheet.width;
      const bool turned = p.width <= sheet.length && p.length <= sheet.width;
      if (!straight && !turned) c[kChoiceColumn] = kTooLarge;
    }
  }
  currentRow = 1;
  currentColumn = kChoiceColumn;
}

bool PieceSelection::selectCell(int column, int row) {
  if (column != kChoiceColumn || row < 1 || row > kMaxRows) return false;
  currentColumn = column;
  currentRow = row;
  return true;
}

void PieceSelection::toggleCurrentRow() {
  auto& c = cells[static_cast<std::size_t>(currentRow)];
  if (c[kQuantityColumn] != "0" && !c[kWidthColumn].empty() && !c[kChoiceColumn].empty()) {
    // A kTooLarge cell passes the test above but matches neither word, so it stays as it is.
    if (c[kChoiceColumn] == kNotChosen)
      c[kChoiceColumn] = kChosen;
    else if (c[kChoiceColumn] == kChosen)
      c[kChoiceColumn] = kNotChosen;
  }
  recount();
}

void PieceSelection::recount() {
  // Sums from the cells afresh, so the count can't drift from the choices: a chosen row of 12
  // beside a chosen one of 5 gives 17.
  uint16_t n = 0;
  for (int i = 1; i <= kMaxRows; ++i) {
    const auto& c = cells[static_cast<std::size_t>(i)];
    if (c[kChoiceColumn] == kChosen) n = static_cast<uint16_t>(n + leadingNumber(c[kQuantityColumn]));
  }
  selectedCount = n;
}

std::string PieceSelection::countLine(const Language& language) const {
  return format(language.translate("PieceSelection", "Pzas. %d de %d").c_str(), int{selectedCount},
                int{availableCount});
}

std::string PieceSelection::shownCell(int row, int column, const Language& language) const {
  const std::string& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  if (row == 0) {
    switch (column) {
      case kLengthColumn: return language.translate("PieceSelection", "Largo");
      case kWidthColumn: return language.translate("PieceSelection", "Ancho");
      case kQuantityColumn: return language.translate("PieceSelection", "Cantidad");
      case kChoiceColumn: return language.translate("PieceSelection", "Usar");
      default: return cell;
    }
  }
  if (column != kChoiceColumn) return cell;
  if (cell == kNotChosen) return language.translate("PieceSelection", " NO");
  if (cell == kChosen) return language.translate("PieceSelection", " SI");
  if (cell == kTooLarge) return language.translate("PieceSelection", "Muy grande");
  return cell;
}

void PieceSelection::writeChoice(Job& job) {
  for (int i = 1; i <= kMaxRows; ++i) {
    auto& c = cells[static_cast<std::size_t>(i)];
    // Clears the grid cell too, so that the length read below comes out as 0 while width and
    // quantity survive. The length of an unchosen row is gone from the grid until fill runs again.
    if (c[kChoiceColumn] != kChosen) c[kLengthColumn].clear();
    PieceRow& p = job.row(i);
    p.length = static_cast<uint16_t>(leadingNumber(c[kLengthColumn]));
    p.width = static_cast<uint16_t>(leadingNumber(c[kWidthColumn]));
    p.quantity = static_cast<uint16_t>(leadingNumber(c[kQuantityColumn]));
  }
}

SheetSize sheetSizeForSource(const Session& session, uint16_t sheetSource) {
  if (sheetSource >= 1 && sheetSource <= 8) {
    const CatalogSheet sheet = readSheet(session.pathAnyCase(kStandardSheetsFile), sheetSource);
    return {sheet.length, sheet.width};
  }
  if (sheetSource == kSourceJobSheet) return {session.job.sheetLength, session.job.sheetWidth};
  return {};
}

}  // namespace qv
