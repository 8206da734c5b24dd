#pragma once

// The layouts of a job as SVG drawings, through the painter canvas and the core's layout pictures:
// one file per layout, and one file with every layout one under the other. Needs Qt GUI and Qt SVG
// only, and a running QGuiApplication (for the fonts).

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/records.h"

namespace qv {
struct Session;
}

namespace qv::print {

// The SVG document of the picture of one layout.
std::vector<uint8_t> layoutSvg(const Session& session, const std::vector<Placement>& records, uint16_t layout);
// The SVG document of the pictures of `layouts`, one under the other.
std::vector<uint8_t> allLayoutsSvg(const Session& session, const std::vector<Placement>& records,
                                   const std::vector<uint16_t>& layouts);

// Reads the session's layout file and writes into `folder` (made when missing) one SVG file per
// layout, named after the quote file (cocina-layout-01.svg ...), then the file of every layout
// (cocina-layouts.svg). Each file replaces an older one only once it is complete. Returns the paths
// written, the per-layout files first; none when the job has no layouts. File errors raise IoError.
std::vector<std::string> exportLayoutsAsSvg(const Session& session, const std::string& folder);

}  // namespace qv::print
