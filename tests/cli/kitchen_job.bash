# Shared by the checks that print, draw or list the cuts of a job with layouts (source it after
# common.bash). write_kitchen_job writes job.kpz, the job "Kitchen" (cut width 3, MDF sheets of
# 3302 x 2438, row 1: 500 x 300 x 2 that may turn "Puerta", row 2: 600 x 200 x 5 "Estan", 7 pieces all
# placed, 3 layouts on 3 sheets), and its layout file job.OPT: three layouts on the job's sheet, one
# sheet each, the first with five 603 x 203 steps in a row (piece type 1), then one 503 x 303 (type 2)
# and one 303 x 503 (type 3).
write_kitchen_job() {
  head -c 5899 /dev/zero > job.kpz
  patch job.kpz 0 62 79 3A 20 57 65 6D 62 0D 0A 1B         # signature
  patch job.kpz 11 03                                     # cut width 3
  patch job.kpz 12 07 4B 69 74 63 68 65 6E                # "Kitchen"
  patch job.kpz 119 E6 0C 86 09                           # 3302 x 2438
  patch job.kpz 144 03 4D 44 46                           # "MDF"
  patch job.kpz 175 F4 01 2C 01 02 00 01 06 50 75 65 72 74 61   # 500 x 300 x 2 turn "Puerta"
  patch job.kpz 213 58 02 C8 00 05 00 00 05 45 73 74 61 6E     # 600 x 200 x 5 "Estan"
  patch job.kpz 5875 07 00 07 00                          # 7 pieces, 7 placed
  patch job.kpz 5893 03 00 03 00 00 00                    # 3 layouts on 3 sheets

  : > job.OPT
  patch job.OPT 0  01 00 01 00 01 00 01 00 00 00 00 00 05 00 01 00 00 00 5B 02 CB 00 E6 0C 86 09 FF FF FF FF
  patch job.OPT 30 02 00 02 00 02 00 01 00 00 00 00 00 01 00 01 00 00 00 F7 01 2F 01 E6 0C 86 09 FF FF FF FF
  patch job.OPT 60 03 00 03 00 03 00 01 00 00 00 00 00 01 00 01 00 00 00 2F 01 F7 01 E6 0C 86 09 FF FF FF FF
}
