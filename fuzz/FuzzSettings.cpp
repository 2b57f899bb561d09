// Any document must either load or be refused with a DataError; anything else escaping
// (another exception, a crash, a sanitizer report) is a bug in the loader.
#include "content/AdsData.h"
#include "content/GameSettings.h"
#include "fuzz/JsonInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = fuzz::ParseJson(data, size);
  if (!doc) return 0;
  try {
    (void)content::LoadGameSettings(*doc, "game.json");
  } catch (const content::DataError&) {
  }
  // The ad records are read from the same file, and refused on their own.
  try {
    (void)content::LoadAdsRecords(*doc, "game.json");
  } catch (const content::DataError&) {
  }
  return 0;
}
