#include "core/optimizer/prepare.h"

#include <utility>

#include "core/base/format.h"
#include "core/model/jobfiles.h"

namespace qv {

namespace {

JobCheck refused(JobRefusal refusal, std::string text) { return JobCheck{refusal, std::move(text), MsgIcon::Error}; }

}  // namespace

JobCheck checkSignature(const Job& job, const Language& language) {
  if (job.hasSignature()) return {};
  return refused(JobRefusal::NotAQuoteFile, language.translate("PreparationTexts", "Este no es un archivo valido\r\n"));
}

PieceTypeTable buildPieceTypeTable(const Job& job) {
  PieceTypeTable t{};
  const int32_t k = job.cutWidth;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    PieceType& asEntered = t[static_cast<std::size_t>(2 * r - 1)];
    PieceType& turned = t[static_cast<std::size_t>(2 * r)];
    asEntered.length = p.length > 0 ? p.length + k : 0;
    asEntered.width = p.width > 0 ? p.width + k : 0;
    asEntered.row = r;
    if (p.mayTurn != 0) {
      turned.length = p.width > 0 ? p.width + k : 0;
      turned.width = p.length > 0 ? p.length + k : 0;
    }
    turned.row = r;
  }
  // The exchange sort as the stored layouts expect it: it is not stable, and the order it leaves
  // among equal entries decides which row the search takes first.
  for (int a = 1; a <= kTableSize - 1; ++a) {
    for (int b = a + 1; b <= kTableSize; ++b) {
      PieceType& ea = t[static_cast<std::size_t>(a)];
      PieceType& eb = t[static_cast<std::size_t>(b)];
      if (eb.length > ea.length || ea.length == 0 || (eb.length == ea.length && eb.width > ea.width)) std::swap(ea, eb);
    }
  }
  return t;
}

PreparedJob prepareJob(const Job& original, const Language& language) {
  PreparedJob out;
  out.check = checkSignature(original, language);
  if (!out.check) return out;

  Job job = original;

  // Every piece must fit the sheet one way or the other (the cut width and the turn flag aside).
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    const bool fits = (p.length <= job.sheetLength && p.width <= job.sheetWidth) ||
                      (p.width <= job.sheetLength && p.length <= job.sheetWidth);
    if (!fits) {
      out.check = refused(
          JobRefusal::PieceTooLarge,
          language.translate("PreparationTexts", "Esta pieza es más grande que la lámina\r\n") +
              format(language.translate("PreparationTexts", "Pza %d  %dx%d").c_str(), r, int{p.length}, int{p.width}));
      return out;
    }
  }

  // Merge equal rows into the first of them. The quantity field holds 16 bits: a merge that would
  // pass 65535 pieces is refused rather than losing pieces.
  for (int i = 1; i <= kMaxRows - 1; ++i) {
    for (int j = i + 1; j <= kMaxRows; ++j) {
      PieceRow& a = job.row(i);
      PieceRow& b = job.row(j);
      if (a.width == b.width && a.length == b.length && a.mayTurn == b.mayTurn) {
        const int sum = int{a.quantity} + int{b.quantity};
        if (sum > 0xFFFF && a.length != 0 && a.width != 0) {  // an incomplete row is dropped anyway
          out.check = refused(JobRefusal::TooManyEqualPieces,
                              language.translate("PreparationTexts", "Demasiadas piezas iguales\r\n") +
                                  format(language
                                             .translate("PreparationTexts",
                                                        "Las filas %d y %d de %dx%d suman %d piezas; el máximo "
                                                        "por fila es 65535")
                                             .c_str(),
                                         i, j, int{a.length}, int{a.width}, sum));
          return out;
        }
        a.quantity = static_cast<uint16_t>(sum);
        b.length = 0;
        b.width = 0;
        b.quantity = 0;
      }
    }
  }

  // Square pieces never turn.
  for (PieceRow& p : job.rows)
    if (p.length != 0 && p.length == p.width) p.mayTurn = 0;

  // Drop incomplete rows.
  for (PieceRow& p : job.rows) {
    if (p.length == 0 || p.width == 0 || p.quantity == 0) {
      p.length = 0;
      p.width = 0;
      p.quantity = 0;
      p.mayTurn = 0;
    }
  }

  // Close the gaps; the rows behind the last one become wholly empty rows.
  std::array<PieceRow, kMaxRows> compact{};
  std::size_t n = 0;
  for (int r = 1; r <= kMaxRows; ++r) {
    if (job.row(r).length == 0) continue;
    compact[n++] = job.row(r);
    out.originalRows[n] = static_cast<uint16_t>(r);
  }
  job.rows = compact;

  uint16_t total = 0;
  for (const PieceRow& p : job.rows) total = static_cast<uint16_t>(total + p.quantity);
  job.totalPieces = total;

  out.job = job;
  out.pieceTypes = buildPieceTypeTable(job);
  return out;
}

namespace {

// The job prepared as if it came from a quote file: what its rows become, whatever its signature.
PreparedJob preparedCopy(const Job& job) {
  Job copy = job;
  copy.stampSignature();
  return prepareJob(copy);
}

}  // namespace

namespace {

// matchLayoutsToPreparedJob, with the job's prepared copy once it is needed; `typed` also asks that the
// preparation leave every row with pieces where it is.
LayoutMatch matchLayouts(const Job& job, const std::vector<Placement>& records, bool typed) {
  const LayoutMatch asStored = matchLayoutsToJob(job, records);
  if (!asStored.matches() || records.empty()) return asStored;
  const PreparedJob prepared = preparedCopy(job);
  if (!prepared) {
    const PieceTypeTable table = buildPieceTypeTable(job);
    return matchLayoutsToJob(job, records, &table);
  }
  const LayoutMatch match = matchLayoutsToJob(prepared.job, records, &prepared.pieceTypes);
  if (!match.matches() || !typed) return match;
  for (int r = 1; r <= kMaxRows && prepared.job.row(r).length != 0; ++r)
    if (prepared.originalRows[static_cast<std::size_t>(r)] != r || prepared.job.row(r).quantity != job.row(r).quantity)
      return {LayoutMismatch::RowNumbers};
  return match;
}

}  // namespace

LayoutMatch matchLayoutsToPreparedJob(const Job& job, const std::vector<Placement>& records) {
  return matchLayouts(job, records, false);
}

LayoutMatch matchLayoutsToTypedJob(const Job& job, const std::vector<Placement>& records) {
  return matchLayouts(job, records, true);
}

void usePreparedJob(Session& session, const PreparedJob& prepared) {
  session.job = prepared.job;
  session.pieceTypes = prepared.pieceTypes;
  writeQuoteFile(session.path(session.quoteFileName), session.job);
}

JobCheck prepareSessionJob(Session& session) {
  const PreparedJob prepared = prepareJob(session.job, *session.language);
  if (prepared) usePreparedJob(session, prepared);
  return prepared.check;
}

}  // namespace qv
