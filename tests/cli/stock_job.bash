# Shared by the checks that name the boards a job's layouts are cut from (source it after
# common.bash and kitchen_job.bash). write_stock_job writes the kitchen job with three more layouts
# of one 500 x 300 each (row 1 counts 5 pieces, 10 in all, on 6 layouts and 6 sheets), and the stores
# of its folder:
#   layout 4: remainder "R-17" of Residuo.db, 1200 x 800, its second record (1 in the layout file)
#   layout 5: the standard sheet 2440 x 1220 of MoreUsed.db's slot 1
#   layout 6: remainder 7 of the layout file (the eighth record), 1000 x 600, which the store (two
#             records) does not hold
write_stock_job() {
  write_kitchen_job
  patch job.kpz 179 05 00                                 # row 1: 5 pieces
  patch job.kpz 5875 0A 00 0A 00                          # 10 pieces, 10 placed
  patch job.kpz 5893 06 00 06 00 00 00                    # 6 layouts on 6 sheets
  patch job.OPT 90  04 00 04 00 02 00 01 00 00 00 00 00 01 00 01 00 00 00 F7 01 2F 01 B0 04 20 03 01 00 00 00
  patch job.OPT 120 05 00 05 00 02 00 01 00 00 00 00 00 01 00 01 00 00 00 F7 01 2F 01 88 09 C4 04 FF FF FF FF
  patch job.OPT 150 06 00 06 00 02 00 01 00 00 00 00 00 01 00 01 00 00 00 F7 01 2F 01 E8 03 58 02 07 00 00 00

  # Two remainders of 69 bytes: record 0 "R-3" 2000 x 500, record 1 "R-17" 1200 x 800, both taken.
  head -c 138 /dev/zero > Residuo.db
  patch Residuo.db 0  D0 07 F4 01 03 52 2D 33
  patch Residuo.db 20 01
  patch Residuo.db 48 03 4D 44 46
  patch Residuo.db 69 B0 04 20 03 04 52 2D 31 37
  patch Residuo.db 89 01
  patch Residuo.db 117 03 4D 44 46
  # Nine sheets of 56 bytes: the filler, 2440 x 1220 and three more, and their halves.
  head -c 504 /dev/zero > MoreUsed.db
  local slot size
  slot=1
  for size in "88 09 C4 04" "BE 0A C4 04" "EA 0B C4 04" "4C 0E C4 04" "C4 04 C4 04" "C4 04 5F 05" "C4 04 F5 05" \
              "C4 04 26 07"; do
    patch MoreUsed.db $((slot * 56)) 03 4D 44 46
    # shellcheck disable=SC2086
    patch MoreUsed.db $((slot * 56 + 52)) $size
    slot=$((slot + 1))
  done
}
