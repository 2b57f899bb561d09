// The store's catalogue from data/store.json.
#pragma once

#include <string>

#include "content/DataReader.h"

namespace content {

struct StoreCatalogue {};

StoreCatalogue LoadStoreCatalogue(const std::string& dir);

}  // namespace content
