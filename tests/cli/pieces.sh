#!/usr/bin/env bash
# quorvane-cli import / export --pieces: the piece list out as CSV and in again; a bad file is
# named by line and column and leaves the quote file as it was.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
root="$3"

cp "$root/examples/mesaluz.kpz" job.kpz
"$cli" export job.kpz --pieces out.csv >/dev/null || fail "export exited $?"
printf 'length,width,quantity,may-turn,description\r\n500,400,2,no,Tapa\r\n550,380,4,no,Lateral\r\n464,370,2,yes,Estante\r\n496,150,2,no,Frente caj\xc3\xb3n\r\n' > want.csv
cmp out.csv want.csv || fail "exported piece list differs: $(od -c out.csv | head)"

# A semicolon-separated Windows-1252 list from a spreadsheet replaces the rows; the rest stays.
printf 'Largo;Ancho;Cantidad;Girar;Descripci\xf3n\r\n700;400;3;no;"Puerta; alta"\r\n300;200;5;s\xed;Caj\xf3n\r\n' > sheet.csv
before_head="$(head -c 175 job.kpz | od -An -tx1)"
out="$("$cli" import job.kpz sheet.csv)" || fail "import exited $?"
grep -q "Imported 2 piece rows" <<<"$out" || fail "import said: $out"
[ "$(head -c 175 job.kpz | od -An -tx1)" = "$before_head" ] || fail "import changed the job's other fields"
[ "$(stat -c %s job.kpz)" -eq 5899 ] || fail "quote file size"
shown="$("$cli" show job.kpz)"
grep -qE '^ +1 +700 +400 +3 +no +Puerta; alta$' <<<"$shown" || fail "row 1: $shown"
grep -qE '^ +2 +300 +200 +5 +yes +Cajón$' <<<"$shown" || fail "row 2: $shown"
grep -q "Rows: 2, pieces: 8" <<<"$shown" || fail "rows: $shown"

# A bad line: one message with line and column, exit 1, the quote file untouched.
cp job.kpz kept.kpz
printf 'length,width,quantity\n100,100,1\n100,3500,1\n' > bad.csv
err="$("$cli" import job.kpz bad.csv 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "bad file: exit $rc"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "bad file: more than one line: $err"
grep -qF "quorvane-cli: bad.csv: Line 3, column 2 (width): 3500 is more than the largest width, 3000 mm; nothing was imported" <<<"$err" || fail "bad file message: $err"
cmp job.kpz kept.kpz || fail "a refused file changed the quote file"

err="$("$cli" import job.kpz missing.csv 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "missing file: exit $rc"
grep -q "missing.csv: No such file or directory" <<<"$err" || fail "missing file message: $err"

head -c 5899 /dev/zero > blank.kpz
err="$("$cli" export blank.kpz --pieces x.csv 2>&1 >/dev/null)"; rc=$?
[ $rc -eq 1 ] || fail "unsigned job: exit $rc"
[ ! -e x.csv ] || fail "export of an unsigned job wrote a file"
echo "ok"
