#!/usr/bin/env bash
# quorvane-cli show: prints a quote file's job; a short or foreign file is one error line and exit 1.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/kitchen_job.bash"
source "$(dirname "${BASH_SOURCE[0]}")/stock_job.bash"

head -c 5899 /dev/zero > job.kpz
patch job.kpz 0 62 79 3A 20 57 65 6D 62 0D 0A 1B         # signature
patch job.kpz 11 03                                     # cut width 3
patch job.kpz 12 07 4B 69 74 63 68 65 6E                # "Kitchen"
patch job.kpz 113 90 00 00 00 AE 0E                     # 1 January 2000
patch job.kpz 119 E6 0C 86 09                           # 3302 x 2438
patch job.kpz 123 04 31 38 6D 6D                        # "18mm"
patch job.kpz 144 03 4D 44 46                           # "MDF"
patch job.kpz 175 F4 01 2C 01 02 00 01 06 50 75 65 72 74 61   # 500 x 300 x 2 turn "Puerta"
patch job.kpz 213 58 02 C8 00 05 00 00 01 E1            # 600 x 200 x 5, "á"
patch job.kpz 5875 07 00                                # total pieces 7

out="$("$cli" show job.kpz)" || fail "show exited $?"
echo "$out"
for want in "Job:        Kitchen" "Date:       2000-01-01" "Sheet:      MDF 18mm, 3302 x 2438 mm" \
            "Cut width:  3 mm" "Puerta" "Rows: 2, pieces: 7" "0 of 7 pieces placed" \
            "Surfaces: sheets 0.00 m², pieces with cut width 0.00 m²"; do
  grep -qF -- "$want" <<<"$out" || fail "missing: $want"
done
grep -qE '^ +2 +600 +200 +5 +no +á$' <<<"$out" || fail "row 2 not shown as expected"
grep -q "earlier version" <<<"$out" && fail "a job without layouts called stale"

# Its layout: two 500 x 300 (entry 2 of the piece-type table, after 603 x 203) on a 3302 x 2438 sheet.
head -c 30 /dev/zero > job.OPT
patch job.OPT 0 01 00 01 00 02 00 01 00 00 00 00 00 01 00 02 00 00 00 F7 01 2F 01 E6 0C 86 09 FF FF FF FF
out="$("$cli" show job.kpz)" || fail "show with layouts exited $?"
grep -qF "Layout 1: sheet 3302 x 2438" <<<"$out" || fail "layout not shown: $out"
grep -q "earlier version" <<<"$out" && fail "the job's own layouts called stale: $out"
# A longer piece added in row 3 (and counted) moves the table: the layouts are of an earlier list.
cp job.kpz longer.kpz
cp job.OPT longer.OPT
patch longer.kpz 251 D0 07 84 03 01 00 00                # 2000 x 900 x 1, no turn
patch longer.kpz 5875 08 00                             # total pieces 8
out="$("$cli" show longer.kpz)" || fail "show of the longer job exited $?"
grep -qF "(made for an earlier version of the job: The layouts number the rows of another piece list" <<<"$out" \
  || fail "stale layouts not named: $out"

grep -q "Not cut from the job's sheet" <<<"$out" && fail "layouts on the job's sheet named as other boards: $out"

# Layouts cut from a remainder and a standard sheet: each named by the stores of the job's folder (not
# the current one), a remainder by its code and size; one the store does not hold by its record.
mkdir stock
(cd stock && write_stock_job)
out="$("$cli" show stock/job.kpz)" || fail "show of the stock job exited $?"
want="Not cut from the job's sheet:
  layout 4: remainder R-17, 1200 x 800 (record 2)
  layout 5: standard sheet 2440 x 1220
  layout 6: remainder record 8, 1000 x 600 (not in the store)"
[ "$(sed -n "/^Not cut from/,\$p" <<<"$out")" = "$want" ] || fail "boards not named as expected: $out"
grep -qF "  Layout 4: sheet 1200 x 800, sheets 4-4 (x1), 1 pieces per sheet, 1 row groups, yield 15.88 %, remainder record 2" \
  <<<"$out" || fail "layout 4: $out"
# Without the stores the remainders are only numbers, and the standard sheet is a sheet like any other.
rm stock/Residuo.db stock/MoreUsed.db
out="$("$cli" show stock/job.kpz)" || fail "show without the stores exited $?"
want="Not cut from the job's sheet:
  layout 4: remainder record 2, 1200 x 800 (not in the store)
  layout 6: remainder record 8, 1000 x 600 (not in the store)"
[ "$(sed -n "/^Not cut from/,\$p" <<<"$out")" = "$want" ] || fail "boards without the stores: $out"

# A short file and a file that is not a quote file: one clear line on stderr, exit 1.
head -c 100 job.kpz > short.kpz
err="$("$cli" show short.kpz 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "short file: exit $rc"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "short file: more than one line: $err"
grep -q "short.kpz: the file is not a complete quote file" <<<"$err" || fail "short file message: $err"

head -c 5899 /dev/zero > blank.kpz
err="$("$cli" show blank.kpz 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "unsigned file: exit $rc"
grep -q "blank.kpz" <<<"$err" || fail "unsigned file message: $err"

err="$("$cli" show missing.kpz 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "missing file: exit $rc"
grep -q "missing.kpz: No such file or directory" <<<"$err" || fail "missing file message: $err"
echo "ok"
