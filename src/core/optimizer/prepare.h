#pragma once

// Job preparation: checks that the job comes from a quote file and that its pieces fit the sheet,
// merges equal rows, drops incomplete ones, closes the gaps, counts the pieces, builds the sorted
// piece-type table and writes the prepared job back to its quote file.

#include "core/model/session.h"

namespace qv {

// True when the job's first eight signature bytes are "by: Wemb"; otherwise shows
// "Este no es un archivo valido" and returns false.
bool checkSignature(Session& session);

// Prepares session.Cotizacion, rebuilds session.Medidas and rewrites session.QuoteFileName.
// Returns false after showing the reason when the job cannot be prepared; then nothing has changed.
// An error writing the quote file raises IoError (the job and the table are prepared by then).
bool prepareJob(Session& session);

// The piece-type table of a job whose rows are already merged and compacted: entry 2r-1 the piece
// as entered, entry 2r the piece turned (when it may turn), cut width added, then sorted by the
// exchange procedure (Largo descending, then Ancho descending, empty entries last).
PieceTypeTable buildPieceTypeTable(const Job& job);

}  // namespace qv
