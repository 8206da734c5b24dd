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

void PieceSelection::fill(const Job& job, uint16_t origenLamina, uint16_t maxLength, uint16_t maxWidth) {
  MaxLength = maxLength;
  MaxWidth = maxWidth;
  AvailableCount = 0;
  SelectedCount = 0;
  Cells[0] = {" #", "Largo", "Ancho", "Cantidad", "Usar"};
  for (int i = 1; i <= kMaxRows; ++i) {
    auto& c = Cells[static_cast<std::size_t>(i)];
    c = {format("%d. ", i), "", "", "", ""};
    const PieceRow& p = job.row(i);
    if (p.length != 0) c[1] = std::to_string(p.length);
    if (p.width != 0) c[2] = std::to_string(p.width);
    if (!c[1].empty()) c[3] = "0";
    AvailableCount = static_cast<uint16_t>(AvailableCount + p.quantity);
    if (p.quantity != 0) c[3] = std::to_string(p.quantity);
    if (c[3] != "0" && !c[2].empty()) c[4] = kUseNo;
    if (origenLamina != kSourceRemainders && p.quantity != 0) {
      const bool straight = p.length <= MaxLength && p.width <= MaxWidth;
      const bool turned = p.width <= MaxLength && p.length <= MaxWidth;
      if (!straight && !turned) c[4] = kTooLarge;
    }
  }
  CurrentRow = 1;
  CurrentCol = 4;
}

bool PieceSelection::selectCell(int col, int row) {
  if (col != 4 || row < 1 || row > kMaxRows) return false;
  CurrentCol = col;
  CurrentRow = row;
  return true;
}

void PieceSelection::toggleCurrentRow() {
  auto& c = Cells[static_cast<std::size_t>(CurrentRow)];
  if (c[3] != "0" && !c[2].empty() && !c[4].empty()) {
    if (c[4] == kUseNo)
      c[4] = kUseYes;
    else if (c[4] == kUseYes)
      c[4] = kUseNo;
  }
  recount();
}

void PieceSelection::recount() {
  uint16_t n = 0;
  for (int i = 1; i <= kMaxRows; ++i) {
    const auto& c = Cells[static_cast<std::size_t>(i)];
    if (c[4] == kUseYes) n = static_cast<uint16_t>(n + leadingNumber(c[3]));
  }
  SelectedCount = n;
}

std::string PieceSelection::countLine() const {
  return format("Pzas. %d de %d", int{SelectedCount}, int{AvailableCount});
}

void PieceSelection::writeChoice(Job& job) {
  for (int i = 1; i <= kMaxRows; ++i) {
    auto& c = Cells[static_cast<std::size_t>(i)];
    if (c[4] != kUseYes) c[1].clear();
    PieceRow& p = job.row(i);
    p.length = static_cast<uint16_t>(leadingNumber(c[1]));
    p.width = static_cast<uint16_t>(leadingNumber(c[2]));
    p.quantity = static_cast<uint16_t>(leadingNumber(c[3]));
  }
}

void SheetSizeForSource(const Session& session, uint16_t origenLamina, uint16_t& maxLength, uint16_t& maxWidth) {
  maxLength = 0;
  maxWidth = 0;
  if (origenLamina >= 1 && origenLamina <= 8) {
    const CatalogSheet l = readSheet(session.pathAnyCase(kMoreUsedFile), origenLamina);
    maxLength = l.length;
    maxWidth = l.width;
  } else if (origenLamina == kSourceJobSheet) {
    maxLength = session.job.sheetLength;
    maxWidth = session.job.sheetWidth;
  }
}

}  // namespace qv
