#!/usr/bin/env bash
# quorvane-cli export --svg: one SVG drawing per layout and one of every layout, into a folder.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/kitchen_job.bash"

if "$cli" export x.kpz --svg d 2>&1 | grep -q "this build has no drawings"; then
  echo "skipped: quorvane-cli was built without the desktop program"
  exit 0
fi

write_kitchen_job
cp job.kpz bare.kpz
patch bare.kpz 5893 00 00 00 00                         # no layouts

# A folder that does not exist yet is made; the command names each file it wrote.
out="$("$cli" export job.kpz --svg drawings/kitchen)" || fail "export --svg exited $?"
want="drawings/kitchen/job-layout-01.svg
drawings/kitchen/job-layout-02.svg
drawings/kitchen/job-layout-03.svg
drawings/kitchen/job-layouts.svg"
[ "$out" = "$want" ] || fail "files named: $out"
[ "$(ls drawings/kitchen | wc -l)" = 4 ] || fail "the folder holds: $(ls drawings/kitchen)"

# Each drawing is an SVG document 1200 pixels wide, as high as the 3302 x 2438 mm sheet drawn to scale
# needs (871 pixels) and the margins, headed like the printed page of its layout.
for n in 1 2 3; do
  f="drawings/kitchen/job-layout-0$n.svg"
  head -c 5 "$f" | grep -q '<?xml' || fail "$f is no XML document"
  grep -q 'viewBox="0 0 1200 968"' "$f" || fail "$f: $(grep -m1 viewBox "$f")"
  grep -qF "Kitchen - Sheet MDF 3302x2438 mm - Layout $n of 3" "$f" || fail "$f has no heading of layout $n"
  [ "$(grep -c '<rect' "$f")" -ge 3 ] || fail "$f draws no pieces"
done
grep -qF "Pieces 5 c." drawings/kitchen/job-layout-01.svg || fail "layout 1 has five pieces"
all=drawings/kitchen/job-layouts.svg
grep -q 'viewBox="0 0 1200 2904"' "$all" || fail "every layout: $(grep -m1 viewBox "$all")"
for n in 1 2 3; do
  grep -qF "Layout $n of 3" "$all" || fail "the file of every layout lacks layout $n"
done
if command -v xmllint >/dev/null; then
  for f in drawings/kitchen/*.svg; do xmllint --noout "$f" || fail "$f is not well-formed"; done
fi
if command -v rsvg-convert >/dev/null; then
  rsvg-convert -o layout1.png drawings/kitchen/job-layout-01.svg || fail "the drawing does not render"
fi

# A second export replaces the drawings whole and leaves nothing else behind.
echo "old" > drawings/kitchen/job-layout-02.svg
"$cli" export job.kpz --svg drawings/kitchen >/dev/null || fail "the second export exited $?"
grep -qF "Layout 2 of 3" drawings/kitchen/job-layout-02.svg || fail "the old drawing was not replaced"
[ "$(ls -A drawings/kitchen | wc -l)" = 4 ] || fail "left behind: $(ls -A drawings/kitchen)"

# Refusals: one line on standard error, exit 1, nothing written.
expect_error() {  # expect_error TEXT ARGS...
  local text="$1"
  shift
  local err
  err="$("$cli" "$@" 2>&1 >/dev/null)"
  local code=$?
  [ "$code" = 1 ] || fail "$*: exit $code"
  [ "$(wc -l <<<"$err")" = 1 ] || fail "$*: more than one line: $err"
  grep -qF -- "$text" <<<"$err" || fail "$*: $err"
}
expect_error "bare.kpz has no layouts to draw; optimize it first" export bare.kpz --svg none
[ -e none ] && fail "a job without layouts made its folder"
: > plainfile
expect_error "quorvane-cli: plainfile" export job.kpz --svg plainfile
cp job.kpz lost.kpz
expect_error "quorvane-cli: lost.OPT" export lost.kpz --svg lost
[ -e lost ] && fail "a job without its layout file made its folder"
expect_error "quorvane-cli: missing.kpz" export missing.kpz --svg d

echo "ok"
