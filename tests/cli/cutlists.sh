#!/usr/bin/env bash
# quorvane-cli export --cuts: the cut list of every layout as CSV; optimize --store-offcuts: each
# layout's largest offcut into the remainder store, once.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/kitchen_job.bash"
source_dir="$3"

write_kitchen_job

out="$("$cli" export job.kpz --cuts cuts.csv)" || fail "export --cuts exited $?"
grep -qF "cuts.csv: 10 cuts of 3 layouts" <<<"$out" || fail "summary: $out"
# Layout 1 saws least with one strip along the sheet, then the pieces across it; layouts 2 and 3 are
# cut across first. Fences are the pieces' sizes: the 3 mm blade is taken off every 603 mm step.
printf '%s\r\n' \
  "Layout,Sheets,Cut,Stage,Part,Direction,Position mm,Fence mm,Run mm,Pieces freed,Offcut length mm,Offcut width mm" \
  "1,1,1,1,sheet,along,200,200,3302,,3302,2235" \
  "1,1,2,2,band 1,across,600,600,200,row 2 Estan (600 x 200),0,0" \
  "1,1,3,2,band 1,across,1203,600,200,row 2 Estan (600 x 200),0,0" \
  "1,1,4,2,band 1,across,1806,600,200,row 2 Estan (600 x 200),0,0" \
  "1,1,5,2,band 1,across,2409,600,200,row 2 Estan (600 x 200),0,0" \
  "1,1,6,2,band 1,across,3012,600,200,row 2 Estan (600 x 200),287,200" \
  "2,1,1,1,sheet,across,500,500,2438,,2799,2438" \
  "2,1,2,2,band 1,along,300,300,500,row 1 Puerta (500 x 300),500,2135" \
  "3,1,1,1,sheet,across,300,300,2438,,2999,2438" \
  "3,1,2,2,band 1,along,500,500,300,row 1 Puerta (300 x 500),300,1935" > want.csv
cmp -s cuts.csv want.csv || { diff want.csv cuts.csv; fail "cuts.csv differs"; }

# A job without layouts, and a missing layout file: one message, exit 1, nothing written.
patch job.kpz 5893 00 00 00 00
"$cli" export job.kpz --cuts none.csv 2>err.txt && fail "export of a job without layouts succeeded"
grep -qF "has no layouts" err.txt || fail "no layouts: $(cat err.txt)"
[ ! -e none.csv ] || fail "none.csv was written"
patch job.kpz 5893 03 00 03 00 00 00
rm job.OPT
"$cli" export job.kpz --cuts none.csv 2>err.txt && fail "export without a layout file succeeded"
grep -qF "quorvane-cli: job.OPT:" err.txt || fail "missing layout file: $(cat err.txt)"

# --store-offcuts on the kitchen sample: only its last layout leaves an offcut of 300 x 300, the
# 1672 x 1830 mm beyond its one band; a second run finds it stored.
cp "$source_dir/examples/cocina.kpz" .
out="$("$cli" optimize cocina.kpz --store-offcuts 300x300)" || fail "optimize --store-offcuts exited $?"
grep -qE "Layout 5: 1672 x 1830 mm, cocina L5-[0-9A-F]{4}, 1 stored \(record 1\)" <<<"$out" || fail "stored: $out"
[ "$(stat -c %s residuo.db)" = 69 ] || fail "residuo.db holds $(stat -c %s residuo.db) bytes, expected one record"
# The record: 1672, 1830, then the code "cocina L5-" and its mark, 14 characters.
[ "$(od -An -tx1 -N15 residuo.db | tr -d ' \n')" = "880626070e636f63696e61204c352d" ] || fail "record: $(od -An -tx1 -N20 residuo.db)"
out="$("$cli" optimize cocina.kpz --store-offcuts 300X300)" || fail "second optimize exited $?"
grep -qE "Layout 5: 1672 x 1830 mm, cocina L5-[0-9A-F]{4}, stored before" <<<"$out" || fail "second run: $out"
[ "$(stat -c %s residuo.db)" = 69 ] || fail "the offcut was stored twice"
out="$("$cli" optimize cocina.kpz --store-offcuts 2000x1900)" || fail "optimize with a large minimum exited $?"
grep -qF "Offcuts:     none of at least 2000 x 1900 mm" <<<"$out" || fail "large minimum: $out"

# A minimum that is not LxW: a usage error before any run.
rm cocina.OPT
for bad in 300 300x 0x300 5000x300 axb; do
  "$cli" optimize cocina.kpz --store-offcuts "$bad" >out.txt 2>err.txt && fail "--store-offcuts $bad succeeded"
  grep -qF "quorvane-cli: optimize: --store-offcuts \"$bad\" is not LENGTHxWIDTH" err.txt || fail "$bad: $(cat err.txt)"
  [ ! -e cocina.OPT ] || fail "--store-offcuts $bad ran the optimization"
done
echo ok
