#!/usr/bin/env bash
# quorvane-cli print and export --svg name the board each layout is cut from when it is not the
# job's own sheet: on its printed page, its cut list and its drawing; the stores are read in the job's
# folder.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/kitchen_job.bash"
source "$(dirname "${BASH_SOURCE[0]}")/stock_job.bash"

if "$cli" print 2>&1 | grep -q "this build has no printing"; then
  echo "skipped: quorvane-cli was built without the desktop program"
  exit 0
fi

mkdir stock
(cd stock && write_stock_job)
remainder="Remainder R-17, 1200 x 800 (record 2)"
standard="Standard sheet 2440 x 1220"
missing="Remainder record 8, 1000 x 600 (not in the store)"

# The drawings: the board in the heading of layouts 4 to 6 only.
"$cli" export stock/job.kpz --svg drawings >/dev/null || fail "export --svg exited $?"
grep -qF "$remainder" drawings/job-layout-04.svg || fail "drawing 4 does not name the remainder"
grep -qF "$standard" drawings/job-layout-05.svg || fail "drawing 5 does not name the standard sheet"
grep -qF "$missing" drawings/job-layout-06.svg || fail "drawing 6 does not name its record"
for n in 1 2 3; do
  grep -qE "Remainder|Standard sheet|Half sheet" "drawings/job-layout-0$n.svg" && fail "drawing $n names a board"
done
grep -qF "$remainder" drawings/job-layouts.svg || fail "the drawing of every layout does not name the remainder"

# The printout with the cut lists: each layout's page, then its cut list's.
"$cli" print stock/job.kpz --pdf stock.pdf --cuts >/dev/null || fail "print --cuts exited $?"
if command -v pdftotext >/dev/null; then
  page() { pdftotext -layout -f "$1" -l "$1" stock.pdf - | tr -s ' ' ' '; }
  for p in 1 2 3 4 5 6; do
    page "$p" | grep -qE "Remainder|Standard sheet|Half sheet" && fail "page $p (layouts 1 to 3) names a board"
  done
  for p in 7 8; do page "$p" | grep -qF "$remainder" || fail "page $p does not name the remainder: $(page "$p")"; done
  for p in 9 10; do page "$p" | grep -qF "$standard" || fail "page $p does not name the standard sheet"; done
  for p in 11 12; do page "$p" | grep -qF "$missing" || fail "page $p does not name the record"; done
  page 8 | grep -qF "Cut list: Kitchen - Layout 4 of 6" || fail "page 8 is not the cut list of layout 4"
fi
echo "ok"
