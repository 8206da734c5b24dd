#pragma once

// Job preparation: checks that the job comes from a quote file and that its pieces fit the sheet,
// merges equal rows, drops incomplete ones, closes the gaps, counts the pieces and builds the sorted
// piece-type table.
//
// Preparing is pure: prepareJob returns the prepared job and its table, or why the job cannot be
// prepared together with the text and icon of the box that tells the user; the caller shows it (an
// error box with an OK button) or prints it. prepareSessionJob is what the commands do with it: the
// prepared job and its table go into the session and the job is written back to its quote file.

#include <string>

#include <vector>

#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/model/layoutmatch.h"
#include "core/model/records.h"
#include "core/model/session.h"

namespace qv {

// Why a job cannot be prepared.
enum class JobRefusal {
  None,                // the job can be prepared
  NotAQuoteFile,       // no signature: the job did not come from a quote file
  PieceTooLarge,       // a piece is larger than the sheet either way
  TooManyEqualPieces,  // equal rows would add up to more than 65535 pieces
};

// The outcome of a check: passed, or the refusal with the text and icon of the box that tells the
// user.
struct [[nodiscard]] JobCheck {
  JobRefusal refusal = JobRefusal::None;
  std::string text;  // the box's text ("" when passed)
  MsgIcon icon = MsgIcon::Error;

  bool ok() const { return refusal == JobRefusal::None; }
  explicit operator bool() const { return ok(); }
};

// The job as the optimizer takes it, with its piece-type table; valid when check passed.
struct [[nodiscard]] PreparedJob {
  JobCheck check;
  Job job{};
  PieceTypeTable pieceTypes{};
  // The row of the given job that each row of the prepared one came from (the first of equal rows
  // merged into it); 0 behind the last row.
  RowNumbers originalRows{};

  bool ok() const { return check.ok(); }
  explicit operator bool() const { return ok(); }
};

// Passes when the job's first eight signature bytes are "by: Wemb"; otherwise refuses with
// "Este no es un archivo valido" (in `language`).
[[nodiscard]] JobCheck checkSignature(const Job& job, const Language& language = programWords());

// Prepares a copy of `job`; changes nothing anywhere. A refusal's text is in `language`.
[[nodiscard]] PreparedJob prepareJob(const Job& job, const Language& language = programWords());

// Puts a prepared job and its table into the session (job, pieceTypes) and writes the job to the
// session's quote file. An error writing the file raises IoError; the session holds the prepared job
// by then.
void usePreparedJob(Session& session, const PreparedJob& prepared);

// Prepares the session's job and, when it can be prepared, uses it (usePreparedJob). A refusal
// changes nothing; the caller shows it (its text in the session's language).
[[nodiscard]] JobCheck prepareSessionJob(Session& session);

// The check of a job's layouts against the job as its preparation would leave it (a copy is prepared,
// signed or not): what matchLayoutsToJob checks with the job's own piece total, and that the records
// name their pieces by entries of their own size in the prepared job's piece-type table. A job that
// cannot be prepared is checked as it is.
[[nodiscard]] LayoutMatch matchLayoutsToPreparedJob(const Job& job, const std::vector<Placement>& records);

// The same for a job as typed, whose rows the layouts number only while its preparation would leave
// every row with pieces where it is: nothing merged into it, no row removed before it.
[[nodiscard]] LayoutMatch matchLayoutsToTypedJob(const Job& job, const std::vector<Placement>& records);

// The piece-type table of a job whose rows are already merged and compacted: entry 2r-1 the piece
// as entered, entry 2r the piece turned (when it may turn), cut width added, then sorted by the
// exchange procedure (length descending, then width descending, empty entries last).
PieceTypeTable buildPieceTypeTable(const Job& job);

}  // namespace qv
