#pragma once

// How a running optimization talks to the window (or command) that shows it: the requests the
// user makes (Stop, Skip, and a pause while a question about them is open) and the progress the
// run reports. The run may execute on another thread than the one that makes the requests: the
// requests are atomic flags, and the observer is called on the run's own thread.

#include <atomic>
#include <cstdint>
#include <string>

#include "core/base/language.h"

namespace qv {

// Requests to a running optimization. Every method may be called from any thread.
//
// A progress window drives it like this: when the user presses Stop (or Skip), call pause() and
// ask the question; on OK call requestStop() (requestSkip()); then resume(). The run waits at its
// next search step while paused, so the answer applies to the sheet the question was asked about.
class RunControl {
 public:
  static constexpr uint32_t kStop = 1;
  static constexpr uint32_t kSkip = 2;
  static constexpr uint32_t kPause = 4;

  // Ends the run after the current sheet's search; that sheet is not stored.
  void requestStop() { flags_.fetch_or(kStop, std::memory_order_relaxed); }
  // Ends the current sheet's search; the best layout found so far is stored.
  void requestSkip() { flags_.fetch_or(kSkip, std::memory_order_relaxed); }
  // Holds the run at its next search step until resume().
  void pause() { flags_.fetch_or(kPause, std::memory_order_relaxed); }
  void resume() {
    flags_.fetch_and(~kPause, std::memory_order_release);
    flags_.notify_all();
  }

  bool stopRequested() const { return (pending() & kStop) != 0; }
  bool paused() const { return (pending() & kPause) != 0; }

  // For the run: the requests not yet taken (one relaxed load, made at every search step).
  uint32_t pending() const { return flags_.load(std::memory_order_relaxed); }
  // For the run: blocks while paused.
  void waitWhilePaused() const;
  // For the run: a Skip applies to one sheet; it is cleared when the next sheet's search begins.
  void clearSkip() { flags_.fetch_and(~kSkip, std::memory_order_relaxed); }
  // For the run: clears Stop and Skip when a run begins (a pause in progress stays: its question is
  // still open).
  void reset() { flags_.fetch_and(kPause, std::memory_order_relaxed); }

 private:
  std::atomic<uint32_t> flags_{0};
};

// What the progress window shows. All counts are in full width.
struct RunProgress {
  int layoutNumber = 0;     // the layout being made (1 for the first sheet)
  int64_t sheetsUsed = 0;   // physical sheets of the stored layouts
  int64_t piecesUsed = 0;   // pieces placed by the stored layouts
  int64_t totalPieces = 0;  // pieces of the job
  double elapsedSeconds = 0.0;
};

// Receives the run's progress, on the run's thread. Every method has an empty default.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // The run begins: "Sheets Used : 0", "Pieces Used : 0 de 0", "100.00%", the target text.
  virtual void runStarted(const RunProgress&, uint16_t /*targetYield*/) {}
  // A sheet's search begins (remainder: its record number in the remainder store, else -1).
  virtual void sheetStarted(const RunProgress&, uint16_t /*length*/, uint16_t /*width*/, int32_t /*remainder*/) {}
  // A better layout of the current sheet was found: its waste in per cent (wasteText).
  virtual void bestWaste(double /*wastePercent*/) {}
  // Now and then during the band searches (every 1000th filling evaluated): elapsedText.
  virtual void elapsed(double /*seconds*/) {}
  // A layout was stored: sheetsText, piecesText.
  virtual void layoutStored(const RunProgress&) {}
  // The run holds at a search step until RunControl::resume(); called before it waits.
  virtual void paused(const RunProgress&) {}
};

// An observer that shows nothing (the default of a run).
RunObserver& quietObserver();

// The texts of the progress window, in `language` (its decimal separator in the waste).
std::string targetText(uint16_t targetYield, const Language& language = programWords());  // "Optimization to 99%"
std::string sheetsText(int64_t sheetsUsed, const Language& language = programWords());    // "Sheets Used : 3"
std::string piecesText(int64_t piecesUsed, int64_t totalPieces,
                       const Language& language = programWords());                      // "Pieces Used : 10 de 12"
std::string wasteText(double wastePercent, const Language& language = programWords());  // "16.50%"
std::string elapsedText(double seconds);                                                // "00:01:05"

}  // namespace qv
