/*
 * Holds a paused run until the pause bit clears, and builds the progress texts from the run's
 * numbers.
 */
#include "core/optimizer/control.h"

#include "core/base/format.h"

namespace qv {

void RunControl::waitWhilePaused() const {
  uint32_t f = flags_.load(std::memory_order_acquire);
  // wait returns only once the flags differ from f, so a resume just before it is not missed.
  // Other bits may change too, hence the reload: 4 (pause) becomes 5 with Stop, then 1 after
  // resume, which ends the loop.
  while ((f & kPause) != 0) {
    flags_.wait(f, std::memory_order_acquire);
    f = flags_.load(std::memory_order_acquire);
  }
}

RunObserver& quietObserver() {
  static RunObserver quiet;  // has no state: every method does nothing
  return quiet;
}

std::string targetText(uint16_t targetYield, const Language& language) {
  return format(language.translate("RunTexts", "Optimization to %d%%").c_str(), int{targetYield});
}

std::string sheetsText(int64_t sheetsUsed, const Language& language) {
  return format(language.translate("RunTexts", "Sheets Used : %lld").c_str(), static_cast<long long>(sheetsUsed));
}

std::string piecesText(int64_t piecesUsed, int64_t totalPieces, const Language& language) {
  return format(language.translate("RunTexts", "Pieces Used : %lld de %lld").c_str(),
                static_cast<long long>(piecesUsed), static_cast<long long>(totalPieces));
}

std::string wasteText(double wastePercent, const Language& language) { return language.decimal(wastePercent, 2) + "%"; }

std::string elapsedText(double seconds) {
  // Fractions are dropped and negative times become 0: 65.9 gives 00:01:05. Hours do not wrap at
  // 24.
  const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
  return format("%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

}  // namespace qv
