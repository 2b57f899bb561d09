#include "content/AdsData.h"
#include "content/GameSettings.h"
#include "fuzz/JsonInput.h"
#include "fuzz/LoadedOrRefused.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = fuzz::ParseJson(data, size);
  if (!doc) return 0;
  fuzz::LoadedOrRefused([&] { return content::LoadGameSettings(*doc, "game.json"); });
  // The ad records are read from the same file, and refused on their own.
  fuzz::LoadedOrRefused([&] { return content::LoadAdsRecords(*doc, "game.json"); });
  return 0;
}
