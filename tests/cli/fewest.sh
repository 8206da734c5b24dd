#!/usr/bin/env bash
# quorvane-cli optimize --fewest-sheets: the plan, its bound, the time limit and its refusals.
# Usage: fewest.sh CLI WORKDIR SOURCEDIR
source "$(dirname "$0")/counted.bash" "$@"

cp "$src/examples/cocina.kpz" "$work/"

# The plan: exit 0, the summary with the bound, a layout file that show reads.
"$cli" optimize "$work/cocina.kpz" --fewest-sheets --time-limit 5 >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || fail "cocina: exit $rc: $(cat "$work/err.txt")"
[ -s "$work/err.txt" ] && fail "cocina: stderr is not empty: $(cat "$work/err.txt")"
expect_in "$work/out.txt" "Pieces:      80 of 80 placed"
expect_in "$work/out.txt" "Bound:       "
grep -Eq '^Bound:       [0-9]+, (proven fewest|not proven)$' "$work/out.txt" || fail "bound line: $(grep Bound "$work/out.txt")"
sheets=$(sed -n 's/^Sheets: *//p' "$work/out.txt")
bound=$(sed -n 's/^Bound: *\([0-9]*\),.*/\1/p' "$work/out.txt")
[ -n "$bound" ] && [ "$bound" -le "$sheets" ] || fail "bound $bound above the plan's $sheets sheets"
if [ "$bound" = "$sheets" ]; then expect_in "$work/out.txt" "proven fewest"; fi
"$cli" show "$work/cocina.kpz" >"$work/show.txt" 2>&1 || fail "show: exit $?"
expect_in "$work/show.txt" "layouts, 80 of 80 pieces placed"
diff <(grep '^  Layout ' "$work/out.txt") <(grep '^  Layout ' "$work/show.txt") >/dev/null ||
  fail "show and optimize list different layouts"

# Never more sheets than the usual optimization.
cp "$src/examples/cocina.kpz" "$work/usual.kpz"
"$cli" optimize "$work/usual.kpz" >"$work/usual.txt" 2>&1 || fail "usual: exit $?"
usual=$(sed -n 's/^Sheets: *//p' "$work/usual.txt")
[ "$sheets" -le "$usual" ] || fail "fewest sheets $sheets, usual $usual"
grep -q '^Bound:' "$work/usual.txt" && fail "the usual optimization prints a bound"

# The time limit from the settings file, and a whole or decimal number of seconds.
printf '[Quorvane]\nFewest Sheets Seconds=2\n' >"$work/cfg/KORVO.ini"
"$cli" optimize "$work/cocina.kpz" --fewest-sheets >"$work/out.txt" 2>&1 || fail "settings limit: exit $?"
expect_in "$work/out.txt" "Bound:       "
"$cli" optimize "$work/cocina.kpz" --fewest-sheets --time-limit 1.5 >"$work/out.txt" 2>&1 || fail "1.5 s: exit $?"
rm -f "$work/cfg/KORVO.ini"

# Refused time limits: exit 1 with one message, the layout file left as it was.
cp "$work/cocina.OPT" "$work/before.OPT"
for bad in 0 -3 ten 1e9 ""; do
  "$cli" optimize "$work/cocina.kpz" --fewest-sheets --time-limit "$bad" >"$work/out.txt" 2>"$work/err.txt"
  [ $? -eq 1 ] || fail "--time-limit \"$bad\" is not refused"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "--time-limit \"$bad\": not one message: $(cat "$work/err.txt")"
done
expect_in "$work/err.txt" "is not a number of seconds"
"$cli" optimize "$work/cocina.kpz" --time-limit 5 >"$work/out.txt" 2>"$work/err.txt"
[ $? -eq 1 ] || fail "--time-limit without --fewest-sheets is not refused"
expect_in "$work/err.txt" "--time-limit is for --fewest-sheets"
cmp -s "$work/cocina.OPT" "$work/before.OPT" || fail "a refused command changed the layout file"

if [ $failures -eq 0 ]; then
  echo "fewest.sh: all checks passed"
  exit 0
fi
exit 1
