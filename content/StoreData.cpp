#include "content/StoreData.h"

namespace content {

StoreCatalogue LoadStoreCatalogue(const std::string&) { return {}; }

}  // namespace content
