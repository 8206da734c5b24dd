// The material catalogue material.db read from any bytes: the material rows of the catalogue
// dialog, one record by number, and erasing a material, which keeps every other record's bytes.

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/catalog/catalog.h"
#include "core/model/session.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  SilentMessenger messenger;
  Session session(messenger);
  session.workDir = scratchDir();
  const std::string file = session.path(kMaterialFile);
  writeInput(file, data, size);

  const std::vector<CatalogSheet> records = readCatalog(session);
  const std::size_t n = size / CatalogSheet::kSize;
  FUZZ_CHECK(records.size() == n);
  std::size_t types = 0;
  for (const MaterialRow& row : groupCatalog(records)) {
    types += row.types.size();
    (void)sheetText(row.material.str(), row.types.empty() ? std::string() : row.types.front().str(), row.length,
                    row.width);
  }
  FUZZ_CHECK(types == n);
  for (const CatalogSheet& r : records) {
    FUZZ_CHECK(r.material.length() <= 30 && r.type.length() <= 20);
    (void)sheetText(r);
  }

  // One record by number; past the last one is an error.
  const std::size_t wanted = size > 0 ? data[0] % (n + 1) : 0;
  try {
    const CatalogSheet one = readSheet(file, wanted);
    FUZZ_CHECK(wanted < n && one == records[wanted]);
  } catch (const IoError&) {
    FUZZ_CHECK(wanted >= n);
  }

  // Erasing the first record's material keeps the others, byte for byte and in order.
  if (n > 0) {
    const ShortString<30> material = records.front().material;
    std::vector<uint8_t> want;
    for (std::size_t i = 0; i < n; ++i)
      if (!(records[i].material == material))
        want.insert(want.end(), data + i * CatalogSheet::kSize, data + (i + 1) * CatalogSheet::kSize);
    eraseMaterial(session, material);
    FUZZ_CHECK(readBack(file) == want);
  }
  return 0;
}

}  // namespace qv::fuzz
