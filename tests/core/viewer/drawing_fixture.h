#pragma once

// A session for drawing one layout of a job of MDF "Blanco" (one layout on one sheet, piece types
// 500 x 300, its turn 300 x 500 and 503 x 303), a sheet drawing whose window makes both scales 1 for
// a 1000 x 600 sheet, and a recording canvas.

#include <gtest/gtest.h>

#include "core/model/session.h"
#include "core/viewer/sheetdrawing.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv::test {

class SheetDrawingFixture : public ::testing::Test {
 protected:
  RecordingMessenger messenger;
  Session session{messenger};
  SheetDrawing d;
  RecordingCanvas canvas;

  void SetUp() override {
    session.job.material.set("MDF");
    session.job.sheetType.set("Blanco");
    session.job.layouts = 1;
    session.job.totalSheets = 1;
    session.pieceTypes[1] = {500, 300, 4};
    session.pieceTypes[2] = {300, 500, 4};  // the first turned
    session.pieceTypes[3] = {503, 303, 6};
    // A window whose drawing area (1000 x 600 pixels from (7, 55)) makes both scales 1 for a 1000 x
    // 600 sheet.
    d.targetWidth = 1021;
    d.targetHeight = 697;
  }
};

}  // namespace qv::test
