#pragma once

// Offcuts for the remainder store: the largest leftover rectangle of each sheet layout that no piece
// covers and that the saw can take off with straight cuts right across whatever it is cut from, at
// least the minimum size (either way round) and within the sizes the store takes (100..4999 mm a
// side; a larger free part is offered cut down to 4999 mm).
//
// The store is append-only, so an offcut must not be stored twice. Its record is recognised by its
// code, "<job> L<layout>-<mark>": the job's file name (shortened to fit the 15 characters), the layout
// number the user knows it by, and a four-digit mark drawn from the layout's pieces, so that a layout
// made again differently is a new one while the same layout renumbered (an earlier layout erased)
// is still recognised. Nothing is kept anywhere else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/jobfiles.h"
#include "core/model/records.h"

namespace qv {

struct Session;

struct OffcutMinimum {
  int length = 300;
  int width = 300;
  friend bool operator==(const OffcutMinimum&, const OffcutMinimum&) = default;
};

// "LxW" (or "LXW"), two whole numbers of millimetres from 1 to 4999; nothing when it is not that.
[[nodiscard]] std::optional<OffcutMinimum> parseOffcutMinimum(std::string_view text);

// A rectangle of the sheet in mm: corner along the length and across the width, and its size.
struct SheetRect {
  int x = 0;
  int y = 0;
  int length = 0;
  int width = 0;
  friend bool operator==(const SheetRect&, const SheetRect&) = default;
};

// The largest (by surface) usable offcut of a layout; nothing when none is at least the minimum or the
// records are damaged.
[[nodiscard]] std::optional<SheetRect> largestOffcut(const SheetLayout& layout, int cutWidth,
                                                     const OffcutMinimum& minimum);

// One layout's offcut, as the Store Offcuts command offers it.
struct OffcutOffer {
  uint16_t layout = 0;
  uint16_t sheets = 0;  // the layout's repeat count: one offcut for each sheet cut this way
  SheetRect rect;
  std::string material;  // the job's, as the store keeps them (20 characters)
  std::string type;
  std::string code;           // the remainder code the offcuts are stored under
  bool storedBefore = false;  // the store already holds this layout's offcut
};

// The code of a layout's offcut for a job file ("cocina.kpz", a folder before it is ignored).
std::string offcutCode(const std::string& jobFileName, const SheetLayout& layout);

// The offcut of every layout of the records that has one, with whether the session's store already
// holds it (a missing store holds nothing).
[[nodiscard]] std::vector<OffcutOffer> offcutOffers(const Session& session, const std::vector<Placement>& records,
                                                    const OffcutMinimum& minimum);

// Stores an offer with the add-remainder rules: `sheets` records, available, dated `now`, with the
// job's material and type; returns their record numbers. An offer stored before is not stored again
// (no record number).
std::vector<std::size_t> storeOffcut(const Session& session, const OffcutOffer& offer, double now);

}  // namespace qv
