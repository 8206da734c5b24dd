#pragma once

// Everything the windows and commands share about the job in work: the job, its files, the
// piece-type table, the remaining quantities, the sheet-source choice and the settings that
// several windows read. One object per running program (and per test), passed explicitly.

#include <array>
#include <cstdint>
#include <string>

#include "core/base/messages.h"
#include "core/model/records.h"

namespace qv {

// One entry of the piece-type table: a piece as entered or turned, cut width included.
struct TMedida {
  int32_t Largo = 0;  // extent along the sheet length; 0 = empty entry
  int32_t Ancho = 0;  // extent across the sheet width
  int32_t Fila = 0;   // piece-list row 1..150
  friend bool operator==(const TMedida&, const TMedida&) = default;
};

inline constexpr int kTableSize = 300;
// Entries 0..300; entry 0 is always zero and unused. The first entry with Largo 0 ends the table.
using TMedidas = std::array<TMedida, kTableSize + 1>;
// Remaining quantity per piece-list row; index 1..150 (index 0 unused).
using TRestantes = std::array<int32_t, kMaxRows + 1>;

// Sheet-source choice: 1..8 a standard sheet, 9 the remainder store, 10 the job's own sheet.
inline constexpr uint16_t kSourceRemainders = 9;
inline constexpr uint16_t kSourceJobSheet = 10;

inline constexpr const char* kEmptyQuoteFile = "VACIO.KPZ";
inline constexpr const char* kEmptyLayoutFile = "VACIO.OPT";
inline constexpr const char* kStartupQuoteFile = "prueba.kpz";

struct Session {
  explicit Session(Messenger& messenger) : messenger(&messenger) {}

  Messenger* messenger;

  TCotizacion Cotizacion = TCotizacion::empty();
  // Working copies of the viewer's add-sheets command.
  TCotizacion SavedCotizacion = TCotizacion::empty();
  TCotizacion AddedCotizacion = TCotizacion::empty();

  std::string QuoteFileName;
  std::string LayoutFileName;
  std::string SavedQuoteFileName;
  std::string SavedLayoutFileName;

  TMedidas Medidas{};
  TRestantes Restantes{};
  uint16_t OrigenLamina = 0;  // 0 until first set

  bool ShowPieceNumber = true;
  std::array<std::string, 5> RecentFiles;

  // Folder in which bare file names (the scratch files, the data files, a quote file named without a
  // folder) are resolved; empty means the process's current directory.
  std::string WorkDir;

  // The path of a file name: an absolute name as it is, a relative one inside WorkDir.
  std::string path(const std::string& name) const;
  // The same, matched without regard to case against the files that exist (for the stores whose
  // names are spelt in more than one way).
  std::string pathAnyCase(const std::string& name) const;

  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok) const {
    return messenger->message(text, icon, buttons);
  }
};

}  // namespace qv
