// The remainder store residuo.db read from any bytes: the list of available remainders, taking one
// for a run, giving it back and erasing one from the list. Records are changed in place, one byte
// (used) and the date at most, and never moved.

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/base/real48.h"
#include "core/model/session.h"
#include "core/remainders/store.h"
#include "fuzz_target.h"

namespace qv::fuzz {

namespace {
constexpr std::size_t kUsedByte = 20;
constexpr std::size_t kDateBytes = 21;  // six of them

// The store is the input but for the bytes of record `record` that the change may touch.
void checkOnlyStateChanged(const std::vector<uint8_t>& after, const uint8_t* before, std::size_t size,
                           std::size_t record, bool dated) {
  FUZZ_CHECK(after.size() == size);
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t at = i - record * Remainder::kSize;
    const bool touched =
        i / Remainder::kSize == record && (at == kUsedByte || (dated && at >= kDateBytes && at < kDateBytes + 6));
    if (!touched) FUZZ_CHECK(after[i] == before[i]);
  }
}
}  // namespace

int fuzzOne(const uint8_t* data, std::size_t size) {
  SilentMessenger messenger;
  Session session(messenger);
  session.workDir = scratchDir();
  const std::string file = session.path(kRemainderFile);
  writeInput(file, data, size);
  const std::size_t n = size / Remainder::kSize;

  const std::vector<Remainder> all = readRemainderFile(file);
  FUZZ_CHECK(all.size() == n);
  const std::vector<RemainderEntry> available = listAvailableRemainders(session);
  for (const RemainderEntry& e : available) {
    FUZZ_CHECK(e.record < n && e.remainder.used == 0);
    (void)remainderSheetText(e.remainder);
    (void)serialToDate(e.remainder.changed.value());
  }
  if (available.empty()) return 0;

  // Taking the first available remainder of the last one's material and type.
  const Remainder& last = available.back().remainder;
  ShortString<30> material;
  material.setBytes(last.material.bytes());
  ShortString<20> type;
  type.setBytes(last.type.bytes());
  const std::optional<RemainderEntry> taken = takeRemainder(session, material, type, 45000.5);
  FUZZ_CHECK(taken.has_value() && taken->record <= available.back().record);
  const std::vector<uint8_t> afterTaking = readBack(file);
  checkOnlyStateChanged(afterTaking, data, size, taken->record, true);
  FUZZ_CHECK(readRemainderRecord(file, taken->record).used == 1);

  // Given back, it is available again with the date of the taking.
  giveBackRemainder(session, taken->record);
  const Remainder back = readRemainderRecord(file, taken->record);
  FUZZ_CHECK(back.used == 0 && back.changed.value() == 45000.5);
  try {
    giveBackRemainder(session, n);
    FUZZ_CHECK(false);
  } catch (const IoError&) {
  }

  // Erasing the first one shown marks the first matching record used.
  std::vector<uint8_t> before = readBack(file);
  FUZZ_CHECK(eraseRemainder(session, available.front().remainder));
  const std::vector<RemainderEntry> left = listAvailableRemainders(session);
  FUZZ_CHECK(left.size() + 1 == available.size());
  std::size_t erased = n;
  for (std::size_t i = 0; i < n && erased == n; ++i)
    if (readRemainderRecord(file, i).used != before[i * Remainder::kSize + kUsedByte]) erased = i;
  FUZZ_CHECK(erased < n);
  checkOnlyStateChanged(readBack(file), before.data(), size, erased, false);
  return 0;
}

}  // namespace qv::fuzz
