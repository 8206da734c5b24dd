#!/usr/bin/env bash
# quorvane-cli optimize --fewest-sheets --remainders [--standard-sheets]: the plan over the shop's
# stock, its options and their refusals, what it prints, the remainders it marks in the job folder's
# residuo.db, and the repair of a save that was cut short.
# Usage: stock.sh CLI WORKDIR SOURCEDIR
source "$(dirname "$0")/counted.bash" "$@"

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
short() { printf "\\x$(printf %02x ${#1})%s" "$1"; head -c $(($2 - ${#1})) /dev/zero; }  # TEXT CAPACITY
# remainder_record LENGTH WIDTH CODE USED [MATERIAL]: one 69-byte record, type "18 mm", date 0.
remainder_record() {
  le16 "$1"
  le16 "$2"
  short "$3" 15
  printf "\\x$(printf %02x "$4")"
  head -c 6 /dev/zero
  short "18 mm" 20
  short "${5:-Melamina Blanca}" 20
}
# The records of a store, one line of hex each; `without_marks` blanks Usado and Fecha (bytes 20..26).
records() { od -An -tx1 -v -w69 "$1" | sed 's/^ //'; }
without_marks() { records "$1" | cut -d' ' -f1-20,28-; }
used_byte() { records "$1" | sed -n "$2p" | cut -d' ' -f21; }  # FILE RECORD (from 1)

cd "$work" || exit 1
cp "$src/examples/cocina.kpz" .
# cocina is Melamina Blanca 18 mm: records 1, 2 and 4 may be cut; 3 is used, 5 of another material.
{
  remainder_record 1800 1200 A1 0
  remainder_record 1500 900 A2 0
  remainder_record 2000 1000 A3 1
  remainder_record 1200 600 A4 0
  remainder_record 2000 1200 B5 0 "Melamina Negra"
} >residuo.db
cp residuo.db store-before.db

# The options belong to the fewest-sheets plan: refused without it, nothing written.
for option in --remainders --standard-sheets; do
  "$cli" optimize cocina.kpz "$option" >out.txt 2>err.txt
  [ $? -eq 1 ] || fail "$option without --fewest-sheets is not refused"
  [ "$(cat err.txt)" = "quorvane-cli: $option is for --fewest-sheets" ] || fail "$option: $(cat err.txt)"
  [ -s out.txt ] && fail "$option: printed $(cat out.txt)"
done
[ -e cocina.OPT ] && fail "a refused command wrote the layout file"
cmp -s residuo.db store-before.db || fail "a refused command changed the store"
"$cli" optimize --help >help.txt 2>&1 || fail "optimize --help: exit $?"
expect_in help.txt "--remainders"
expect_in help.txt "--standard-sheets"

# The plan over the stock: its new sheets, the remainders it cuts, its bound.
"$cli" optimize cocina.kpz --fewest-sheets --remainders --time-limit 5 >out.txt 2>err.txt
rc=$?
[ $rc -eq 0 ] || fail "stock plan: exit $rc: $(cat err.txt)"
[ -s err.txt ] && fail "stock plan: stderr is not empty: $(cat err.txt)"
expect_in out.txt "Pieces:      80 of 80 placed"
grep -Eq '^New sheets:  [0-9]+$' out.txt || fail "new sheets line: $(grep 'New sheets' out.txt)"
grep -Eq '^Remainders:  ([1-9][0-9]*|none)$' out.txt || fail "remainders line: $(grep 'Remainders' out.txt)"
grep -Eq '^Bound:       ([0-9]+ new sheets?, proven fewest|[0-9]+ new sheets? at least, [0-9]+ more than the bound|not known)$' \
  out.txt || fail "bound line: $(grep Bound out.txt)"
grep -E '^  [^ ]' out.txt | grep -v '^  Layout ' >listed.txt
for line in "  A1, 1800 x 1200, record 1" "  A2, 1500 x 900, record 2" "  A4, 1200 x 600, record 4"; do
  grep -vxF -- "$line" listed.txt >rest.txt
  mv rest.txt listed.txt
done
[ -s listed.txt ] && fail "listed remainders that the plan may not cut: $(cat listed.txt)"
new=$(sed -n 's/^New sheets:  //p' out.txt)
count=$(sed -n 's/^Remainders:  //p' out.txt)
[ "$count" = none ] && count=0
lines=$(grep -cE '^  [^ ,]+, [0-9]+ x [0-9]+, record [0-9]+$' out.txt)
[ "$lines" -eq "$count" ] || fail "$count remainders, $lines listed"
sheets=$(sed -n 's/^Sheets: *//p' out.txt)
[ "$sheets" -eq $((new + count)) ] || fail "sheets $sheets, new $new and $count remainders"
# The layouts name the same records.
diff <(grep -v '^  Layout ' out.txt | sed -n 's/.*, record \([0-9]*\)$/\1/p' | sort -n) \
  <(sed -n 's/^  Layout .*, remainder record \([0-9]*\)$/\1/p' out.txt | sort -n) >/dev/null ||
  fail "the remainders listed are not those of the layouts"
# The store: those records used, every byte but Usado and Fecha as it was, the others untouched.
[ "$(without_marks residuo.db)" = "$(without_marks store-before.db)" ] || fail "the store changed beyond its marks"
for n in 1 2 3 4 5; do
  if grep -qE ", record $n\$" out.txt || [ $n -eq 3 ]; then want=01; else want=00; fi
  [ "$(used_byte residuo.db $n)" = $want ] || fail "record $n: Usado $(used_byte residuo.db $n), expected $want"
done
"$cli" show cocina.kpz >show.txt 2>&1 || fail "show: exit $?"
expect_in show.txt "80 of 80 pieces placed"

# Planned again: its own remainders may be cut again, those it no longer cuts are given back.
"$cli" optimize cocina.kpz --fewest-sheets --standard-sheets --time-limit 3 >again.txt 2>err.txt ||
  fail "--standard-sheets: exit $?: $(cat err.txt)"
grep -Eq '^New sheets:  [0-9]+' again.txt || fail "--standard-sheets: no new sheets line"
expect_in again.txt "Remainders:  none"
for n in 1 2 4; do
  [ "$(used_byte residuo.db $n)" = 00 ] || fail "record $n not given back by a plan that no longer cuts it"
done
[ "$(used_byte residuo.db 3)" = 01 ] || fail "record 3, used before any plan, was given back"

# A save cut short after it marked record 6, before its layouts were saved: show and optimize repair
# it first and say so; the layout file does not cut record 6, so it is available again.
remainder_record 1000 700 R6 1 >>residuo.db
available=$(remainder_record 1000 700 R6 0 | od -An -tx1 -v | tr -d ' \n' | tr a-f A-F)
for command in show optimize; do
  printf 'quorvane remainder marks 1\nlayout cocina.OPT\nmark 5 %s 000000000000\nend\n' "$available" \
    >residuo.pending.1-cut
  "$cli" "$command" cocina.kpz >out.txt 2>err.txt || fail "$command after a save cut short: exit $?"
  [ "$(cat err.txt)" = "quorvane-cli: A plan was interrupted while it was being saved: 1 remainder it had set aside is available again." ] ||
    fail "$command: the repair said: $(cat err.txt)"
  [ -e residuo.pending.1-cut ] && fail "$command: the journal is still there"
  [ "$(used_byte residuo.db 6)" = 00 ] || fail "$command: record 6 is not available again"
  remainder_record 1000 700 R6 1 | dd of=residuo.db bs=69 seek=5 conv=notrunc status=none
done

# With standard sheets of other sizes the new sheets are counted with their area, and the bound is
# in area: m² with a point, whatever the locale.
sheet() { short "Melamina Blanca" 30; short "18 mm" 20; le16 "$1"; le16 "$2"; }  # LENGTH WIDTH
{
  head -c 56 /dev/zero
  sheet 2750 1830
  sheet 1830 1220
  head -c $((6 * 56)) /dev/zero
} >MoreUsed.db
LC_ALL=de_DE.UTF-8 "$cli" optimize cocina.kpz --fewest-sheets --remainders --standard-sheets --time-limit 1 \
  >sizes.txt 2>err.txt || fail "several sizes: exit $?: $(cat err.txt)"
if grep -q '^New sheets:  [0-9]*, ' sizes.txt; then
  grep -Eq '^New sheets:  [0-9]+, [0-9]+\.[0-9]{2} m²$' sizes.txt || fail "several sizes: $(grep 'New sheets' sizes.txt)"
  grep -Eq '^Bound:       ([0-9]+\.[0-9]{2} m² of new sheets, proven fewest|[0-9]+\.[0-9]{2} m² of new sheets at least, [0-9]+\.[0-9]{2} m² more than the bound|not known)$' \
    sizes.txt || fail "several sizes: $(grep Bound sizes.txt)"
else
  grep -Eq '^New sheets:  [0-9]+$' sizes.txt || fail "several sizes: $(grep 'New sheets' sizes.txt)"
  grep -Eq '^Bound:       [0-9]+ new sheets?' sizes.txt || fail "several sizes: $(grep Bound sizes.txt)"
fi

if [ $failures -eq 0 ]; then
  echo "stock.sh: all checks passed"
  exit 0
fi
exit 1
