#pragma once

// The drawing of one sheet layout, on the viewer's window or on a printer page, and the seven
// statistics shown beside it. The state is the viewer's: it survives between drawings, so that a
// layout number without records keeps the sheet size and repeat count of the last layout drawn.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/layoutmatch.h"
#include "core/model/records.h"
#include "core/viewer/canvas.h"

namespace qv {

struct Session;

// What a drawing puts into the viewer besides the picture, in the language of the drawing (its
// words, and its decimal separator for the numbers: "Yield 85,71%" under a Spanish locale).
struct SheetFields {
  std::string caption;             // "Layout: Sheet %s %s %dx%d mm", or the caption kept from before,
                                   // then " (made for an earlier version of the job)" where so
  std::string sheet;               // "Sheet %d/%d"
  std::string repeat;              // "Repeat %d Sths."
  std::string pieces;              // "Pieces %d c."
  std::string yield;               // "Yield 85.71%"
  std::string waste;               // "Waste 14.29%"
  std::string sheetSurface;        // "Surf. Sheet 5.95m2"
  std::string usedSurface;         // "Surf. Used  5.10m2"
  bool firstPriorEnabled = false;  // the First and Previous buttons
  bool nextLastEnabled = false;    // the Next and Last buttons
  bool addSheetsEnabled = false;   // the command that adds sheets for the pieces left over
};

inline constexpr const char* kViewerInitialCaption = "Distribuición de las piezas en la lámina";

// Window geometry: the frame and the origin of the drawing area, in window points.
inline constexpr int kFrameLeft = 6;
inline constexpr int kFrameTop = 54;
inline constexpr int kDrawOriginX = 7;
inline constexpr int kDrawOriginY = 55;

// One piece of the last drawing: where it is on the target and what it is.
struct DrawnPiece {
  // Target pixels as drawn; right and bottom exclusive.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  uint16_t row = 0;      // the piece-list row, 0 when the record's piece type is outside the table
  int placedLength = 0;  // extent along the sheet length as placed, without the cut width (mm)
  int placedWidth = 0;   // extent across the sheet width as placed, without the cut width (mm)
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const DrawnPiece&, const DrawnPiece&) = default;
};

class SheetDrawing {
 public:
  uint16_t currentSheet = 1;  // the layout drawn
  bool toPrinter = false;     // the target is a printer page, not the window
  uint16_t printMargin = 0;   // printer pixels
  double scaleX = 0;          // pixels per mm along the sheet length
  double scaleY = 0;          // pixels per mm across the sheet width
  uint16_t pieceCount = 0;
  int32_t usedArea = 0;
  int32_t sheetArea = 0;
  // Header of the last record read for a layout.
  uint16_t repeat = 0;
  uint16_t sheetsUpToHere = 0;
  uint16_t sheetLength = 0;
  uint16_t sheetWidth = 0;
  std::string caption = kViewerInitialCaption;
  // How the layouts differ from the job, as last checked by the viewer; the caption says so when they
  // do not match.
  LayoutMismatch layoutMismatch = LayoutMismatch::None;

  // Size of the target: the window's outer width and height, or the printable page in pixels.
  int targetWidth = 0;
  int targetHeight = 0;

  // On the window: one scale for both directions, so that the sheet keeps its proportions, and the
  // sheet centred in the drawing area. Off (stretched to the window) unless the viewer turns it on;
  // the printed pages ignore it.
  bool toScale = false;
  // How far the drawing is moved right and down to centre the sheet, in window pixels (0 when
  // stretched).
  int offsetX = 0;
  int offsetY = 0;
  // Every piece of the last drawing, in drawing order.
  std::vector<DrawnPiece> drawnPieces;

  // The piece of the last drawing under the target point (x, y), if any.
  std::optional<DrawnPiece> pieceAt(int x, int y) const;

  // Draws layout currentSheet of the session's layout file (read anew) on the canvas and returns
  // the statistics. A missing or unreadable layout file raises IoError before anything is drawn.
  SheetFields drawSheet(const Session& session, Canvas& canvas);
  // The same for records already read.
  SheetFields drawSheet(const Session& session, const std::vector<Placement>& records, Canvas& canvas);

  // One piece whose corner is at (x, y) mm, taking stepX by stepY mm with the cut width; number is
  // its piece-list row. Uses scaleX, scaleY, toPrinter, printMargin and targetWidth.
  void drawPiece(Canvas& canvas, uint16_t x, uint16_t y, uint16_t stepX, uint16_t stepY, uint16_t number,
                 uint8_t cutWidth, bool showPieceNumber);

  // The statistics texts for the current state (caption, fields and button states), in `language`
  // (its words and its decimal separator); the drawings take the session's language.
  SheetFields fields(const Job& job, const Language& language = programWords()) const;
};

// The piece rectangle of drawPiece before it is placed on a target, in target pixels relative to the
// drawing origin (window) or before the quarter turn (printer).
struct PieceBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PieceBox&, const PieceBox&) = default;
};
PieceBox pieceBox(double scaleX, double scaleY, int x, int y, int stepX, int stepY, int cutWidth);

// A sheet drawn to scale in a drawing area of areaWidth x areaHeight pixels: the one scale (pixels
// per mm) at which it fills the area one way, its size in pixels and where it starts so that it is
// centred. All 0 for an empty sheet or area.
struct ScaledSheet {
  double scale = 0;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
};
ScaledSheet scaledSheet(int areaWidth, int areaHeight, int sheetLength, int sheetWidth);

// What a drawn piece is, in one line: its row, its size as entered (without the cut width), its
// description and whether it may turn, e.g. "Row 3: 600 x 400 mm - Puerta - may turn (turned here)".
std::string pieceDescription(const Job& job, const DrawnPiece& piece, const Language& language = programWords());

}  // namespace qv
