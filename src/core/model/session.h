#pragma once

// Everything the windows and commands share about the job in work: the job, its files, the
// piece-type table, the remaining quantities, the sheet-source choice and the settings that
// several windows read. One object per running program (and per test), passed explicitly.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/model/records.h"

namespace qv {

struct RunResult;  // core/optimizer/run.h

// One entry of the piece-type table: a piece as entered or turned, cut width included.
struct PieceType {
  int32_t length = 0;  // extent along the sheet length; 0 = empty entry
  int32_t width = 0;   // extent across the sheet width
  int32_t row = 0;     // piece-list row 1..150
  friend bool operator==(const PieceType&, const PieceType&) = default;
};

inline constexpr int kTableSize = 300;
// Entries 0..300; entry 0 is always zero and unused. The first entry with length 0 ends the table.
using PieceTypeTable = std::array<PieceType, kTableSize + 1>;
// Remaining quantity per piece-list row; index 1..150 (index 0 unused).
using RemainingQuantities = std::array<int32_t, kMaxRows + 1>;
// A row number per piece-list row; index 1..150 (index 0 unused).
using RowNumbers = std::array<uint16_t, kMaxRows + 1>;

// Sheet-source choice: 1..8 a standard sheet, 9 the remainder store, 10 the job's own sheet.
inline constexpr uint16_t kSourceRemainders = 9;
inline constexpr uint16_t kSourceJobSheet = 10;

inline constexpr const char* kEmptyQuoteFile = "VACIO.KPZ";
inline constexpr const char* kEmptyLayoutFile = "VACIO.OPT";
inline constexpr const char* kStartupQuoteFile = "prueba.kpz";

struct Session {
  explicit Session(Messenger& messenger) : messenger(&messenger) {}

  Messenger* messenger;
  // The language of the texts the core builds for the user; never null.
  const Language* language = &programWords();

  Job job = Job::empty();
  // Working copies of the viewer's add-sheets command.
  Job savedJob = Job::empty();
  Job addedJob = Job::empty();

  std::string quoteFileName;
  std::string layoutFileName;
  std::string savedQuoteFileName;
  std::string savedLayoutFileName;

  PieceTypeTable pieceTypes{};
  RemainingQuantities remaining{};
  uint16_t sheetSource = 0;  // 0 until first set
  // The row of the job's own piece list that each row of the job in work stands for (0: the row
  // itself). All 0, except while the viewer's add-sheets command works on its copy of the job, which
  // holds only the chosen rows, closed up.
  RowNumbers jobRows{};
  // The result of the last optimization run kept in this session (applyRun); null before any.
  std::shared_ptr<const RunResult> lastRun;

  bool showPieceNumbers = true;
  std::array<std::string, 5> recentFiles;

  // Folder in which bare file names (the scratch files, the data files, a quote file named without a
  // folder) are resolved; empty means the process's current directory.
  std::string workDir;

  // The path of a file name: an absolute name as it is, a relative one inside workDir.
  std::string path(const std::string& name) const;
  // The same, matched without regard to case against the files that exist (for the stores whose
  // names are spelt in more than one way).
  std::string pathAnyCase(const std::string& name) const;

  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok) const {
    return messenger->message(text, icon, buttons);
  }
};

}  // namespace qv
