#pragma once

// The picture of one layout for a drawing file of its own (the SVG export): the layout as the viewer
// draws it to scale, with the heading lines of its printed page above the sheet (the board it is
// cut from among them, when it is not the job's own sheet).

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/viewer/canvas.h"
#include "core/viewer/sheetdrawing.h"

namespace qv {

struct Session;

// The width of a picture, in pixels.
inline constexpr int kPictureWidth = 1200;

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size of the picture of a sheet: `width` wide and as high as the sheet drawn to scale across the
// drawing area needs, with the viewer's margins around it. A sheet without a size gets a picture
// two thirds as high as it is wide.
PictureSize layoutPictureSize(uint16_t sheetLength, uint16_t sheetWidth, int width = kPictureWidth);

// The layouts that have a picture: 1 to the last layout the records hold, at most the job's layouts.
std::vector<uint16_t> layoutsToDraw(const Job& job, const std::vector<Placement>& records);

// The size of the picture of `layout`, from the sheet of its first record.
PictureSize layoutPictureSizeFor(const std::vector<Placement>& records, uint16_t layout, int width = kPictureWidth);

// Draws the picture of `layout` on a canvas of `size` pixels: the sheet and its pieces to scale as
// in the viewer, the heading lines in the band above it. Returns the layout's statistics. The words
// are in the session's language, the numbers written with a decimal point whatever its separator:
// a drawing is a file for other programs.
SheetFields drawLayoutPicture(const Session& session, const std::vector<Placement>& records, uint16_t layout,
                              Canvas& canvas, PictureSize size);

// The file names of the pictures, beside each other in a folder: the quote file's name without its
// folder and extension, then "-layout-01.svg" (two digits at least), and "-layouts.svg" for the file
// of every layout one under the other.
std::string layoutPictureFileName(const std::string& quoteFileName, int layout);
std::string allLayoutsPictureFileName(const std::string& quoteFileName);

}  // namespace qv
