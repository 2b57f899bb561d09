/*
 * Runs the level loader on input that parses as JSON; other bytes return at once.
 */
#include "content/LevelData.h"
#include "fuzz/JsonInput.h"
#include "fuzz/LoadedOrRefused.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto doc = fuzz::ParseJson(data, size))
    fuzz::LoadedOrRefused([&] { return content::LoadLevel(*doc, "levels/level01.json"); });
  return 0;
}
