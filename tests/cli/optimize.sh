#!/usr/bin/env bash
# quorvane-cli optimize on the sample jobs: exit codes, the summary, the files it writes.
# Usage: optimize.sh CLI WORKDIR SOURCEDIR
source "$(dirname "$0")/counted.bash" "$@"

cp "$src/examples/cocina.kpz" "$src/examples/mesaluz.kpz" "$work/"

# A job that places all its pieces: exit 0, the summary, the layout file, nothing on stderr.
"$cli" optimize "$work/cocina.kpz" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || fail "cocina: exit $rc: $(cat "$work/err.txt")"
[ -s "$work/err.txt" ] && fail "cocina: stderr is not empty: $(cat "$work/err.txt")"
expect_in "$work/out.txt" "Job:         Cocina Familia Ortiz"
expect_in "$work/out.txt" "Target:      99 %"
expect_in "$work/out.txt" "Pieces:      80 of 80 placed"
expect_in "$work/out.txt" "Layout 1: sheet 2440 x 1830, sheets 1-"
for key in Sheets: Layouts: Yield: Waste: Surfaces: Time: "Layout file:"; do expect_in "$work/out.txt" "$key"; done
[ -f "$work/cocina.OPT" ] || fail "no layout file"
size=$(stat -c %s "$work/cocina.OPT" 2>/dev/null || echo 0)
{ [ "$size" -gt 0 ] && [ $((size % 30)) -eq 0 ]; } || fail "layout file of $size bytes"
[ -f "$work/telmare.tmp" ] || fail "no telmare.tmp in the job's folder"
layouts=$(sed -n 's/^Layouts: *//p' "$work/out.txt")
[ "$(grep -c '^  Layout ' "$work/out.txt")" -eq "$layouts" ] || fail "not one line per layout"

# show lists the same layouts and the totals written into the job.
"$cli" show "$work/cocina.kpz" >"$work/show.txt" 2>&1 || fail "show: exit $?"
expect_in "$work/show.txt" "Layouts in $work/cocina.OPT: $layouts"
expect_in "$work/show.txt" "layouts, 80 of 80 pieces placed"
expect_in "$work/show.txt" ", pieces net "
diff <(grep '^  Layout ' "$work/out.txt") <(grep '^  Layout ' "$work/show.txt") >/dev/null ||
  fail "show and optimize list different layouts"

# The target: from the settings (limited to 90..99), else 99; --target wins.
printf '[Brendolin]\nPorcentaje%%20de%%20Optimizacion=80\n' >"$work/cfg/KORVO.ini"
"$cli" optimize "$work/cocina.kpz" >"$work/out.txt" 2>&1 || fail "settings target: exit $?"
expect_in "$work/out.txt" "Target:      90 %"
printf '[brendolin]\nPorcentaje de Optimizacion = 95\n' >"$work/cfg/KORVO.ini"
"$cli" optimize "$work/cocina.kpz" >"$work/out.txt" 2>&1 || fail "settings target 95: exit $?"
expect_in "$work/out.txt" "Target:      95 %"
"$cli" optimize "$work/cocina.kpz" --target 97 >"$work/out.txt" 2>&1 || fail "--target: exit $?"
expect_in "$work/out.txt" "Target:      97 %"
rm -f "$work/cfg/KORVO.ini"
"$cli" optimize "$work/cocina.kpz" --target ninety >"$work/out.txt" 2>&1
[ $? -eq 1 ] || fail "a bad --target is not refused"
expect_in "$work/out.txt" "is not a whole percentage"

# The threads of each sheet's search: --threads, else the setting; the layouts are the same.
"$cli" optimize "$work/cocina.kpz" --threads 1 >"$work/out.txt" 2>&1 || fail "--threads 1: exit $?"
cp "$work/cocina.OPT" "$work/one.OPT"
"$cli" optimize "$work/cocina.kpz" --threads 4 >"$work/out.txt" 2>&1 || fail "--threads 4: exit $?"
cmp -s "$work/cocina.OPT" "$work/one.OPT" || fail "--threads 4 wrote other layouts than --threads 1"
printf '[Quorvane]\nSearch%%20Threads=3\n' >"$work/cfg/KORVO.ini"
"$cli" optimize "$work/cocina.kpz" >"$work/out.txt" 2>&1 || fail "settings threads: exit $?"
cmp -s "$work/cocina.OPT" "$work/one.OPT" || fail "the setting's threads wrote other layouts"
rm -f "$work/cfg/KORVO.ini"
for bad in -1 257 many; do
  "$cli" optimize "$work/cocina.kpz" --threads "$bad" >"$work/out.txt" 2>&1
  [ $? -eq 1 ] || fail "--threads $bad is not refused"
  expect_in "$work/out.txt" "is not a whole number from 0 to 256"
done

# A piece that cannot be placed (as long as the sheet, with a cut width of 4 mm, may not turn): exit 3.
printf '\xbe\x0a' | dd of="$work/mesaluz.kpz" bs=1 seek=175 conv=notrunc status=none
"$cli" optimize "$work/mesaluz.kpz" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 3 ] || fail "unplaceable piece: exit $rc: $(cat "$work/err.txt")"
expect_in "$work/out.txt" "Pieces:      8 of 10 placed"
expect_in "$work/out.txt" "Not placed:"
expect_in "$work/out.txt" "row 1 Tapa, 2750 x 400: 2 pieces: with the cut width of 4 mm it does not fit the sheet 2750x1830"

# Errors: exit 1 with one clear message, no layout file.
cp "$src/examples/cocina.kpz" "$work/nosig.kpz"
printf 'xxxxxxxx' | dd of="$work/nosig.kpz" bs=1 seek=0 conv=notrunc status=none
"$cli" optimize "$work/nosig.kpz" >"$work/out.txt" 2>"$work/err.txt"
[ $? -eq 1 ] || fail "a file without signature is not refused"
expect_in "$work/err.txt" "Este no es un archivo valido"
[ -f "$work/nosig.OPT" ] && fail "a layout file was written for a refused job"
"$cli" optimize "$work/missing.kpz" >"$work/out.txt" 2>"$work/err.txt"
[ $? -eq 1 ] || fail "a missing job is not refused"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "missing job: not one message: $(cat "$work/err.txt")"
expect_in "$work/err.txt" "missing.kpz"

if [ $failures -eq 0 ]; then
  echo "optimize.sh: all checks passed"
  exit 0
fi
exit 1
