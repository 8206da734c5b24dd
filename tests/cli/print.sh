#!/usr/bin/env bash
# quorvane-cli print: a job's layouts, one page each, then its piece list and its labels, as a PDF.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/kitchen_job.bash"

# pages FILE: the number of pages of a PDF.
pages() {
  if command -v pdfinfo >/dev/null; then
    pdfinfo "$1" | awk '/^Pages:/ { print $2 }'
  else
    grep -a -c '/Type /Page$\|/Type /Page[^s]' "$1"
  fi
}

if "$cli" print 2>&1 | grep -q "this build has no printing"; then
  echo "skipped: quorvane-cli was built without the desktop program"
  exit 0
fi

# The command prints with Qt GUI alone (a PDF writer): it needs no Qt Widgets and no printer support.
if command -v ldd >/dev/null && ldd "$cli" | grep -qi 'libQt6\(Widgets\|PrintSupport\)'; then
  fail "quorvane-cli links Qt Widgets or Qt Print Support"
fi

write_kitchen_job

out="$("$cli" print job.kpz --pdf layouts.pdf)" || fail "print exited $?"
[ "$(pages layouts.pdf)" = 3 ] || fail "layouts: $(pages layouts.pdf) pages, expected 3"
grep -qF "layouts.pdf: 3 pages" <<<"$out" || fail "summary: $out"

"$cli" print job.kpz --pdf all.pdf --pieces --labels >/dev/null || fail "print --pieces --labels exited $?"
[ "$(pages all.pdf)" = 5 ] || fail "with piece list and labels: $(pages all.pdf) pages, expected 5"
if command -v pdftotext >/dev/null; then
  text="$(pdftotext -layout all.pdf -)"
  for want in "Kitchen - Sheet MDF 3302x2438 mm - Layout 1 of 3" "Pieces 5 c." "Piece list: Kitchen" \
              "Rows: 2   Pieces: 7" "500mm x 300mm" "no rotar" "Page 1 of 1"; do
    grep -qF -- "$want" <<<"$text" || fail "missing in the PDF text: $want"
  done
fi

# A description of the full 100 characters: the heading under the drawing is wrapped at spaces and
# every word of it stays inside the printable page (10 mm margins).
long="Armario de cocina con alacena alta, bajo mesada, despensa y muebles del lavadero con puerta vidriada"
[ ${#long} = 100 ] || fail "the long description has ${#long} characters"
cp job.kpz long.kpz
cp job.OPT long.OPT
patch long.kpz 12 64
printf '%s' "$long" | dd of=long.kpz bs=1 seek=13 conv=notrunc status=none
"$cli" print long.kpz --pdf long.pdf >/dev/null || fail "long description: print exited $?"
if command -v pdftotext >/dev/null; then
  words="$(pdftotext -f 1 -l 1 -bbox long.pdf - 2>/dev/null)"
  beyond="$(awk -F'"' '/<page / { right = $2 - 28.3 } /<word / && $6 > right { print $0 }' <<<"$words")"
  [ -z "$beyond" ] || fail "heading words beyond the printable page: $beyond"
  for want in Armario vidriada Sheet MDF 3302x2438 Layout "3," "3)" Pieces Used; do
    grep -qF ">$want</word>" <<<"$words" || fail "missing on the long description's page: $want"
  done
fi

# A job without layouts prints nothing unless the piece list is asked for; a missing layout file is an error.
patch job.kpz 5893 00 00 00 00 00 00
err="$("$cli" print job.kpz --pdf none.pdf 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "no layouts: exit $rc"
grep -q "no layouts" <<<"$err" || fail "no layouts message: $err"
[ ! -e none.pdf ] || fail "no layouts: a PDF was written"
"$cli" print job.kpz --pdf list.pdf --pieces >/dev/null || fail "piece list alone exited $?"
[ "$(pages list.pdf)" = 1 ] || fail "piece list alone: $(pages list.pdf) pages"

patch job.kpz 5893 03 00 03 00 00 00
rm job.OPT
cp layouts.pdf keep.pdf
err="$("$cli" print job.kpz --pdf layouts.pdf 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "missing layout file: exit $rc"
grep -q "job.OPT" <<<"$err" || fail "missing layout file message: $err"
cmp -s layouts.pdf keep.pdf || fail "a failed print replaced the PDF"

err="$("$cli" print job.kpz 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "no --pdf: exit $rc"
echo "ok"
