// Hiding the bottom banner with its screen (see HideBannerOnDisable.h).
#include "content/HideBannerOnDisable.h"

#include "ads/AdmobAdsManager.h"

namespace content {

void HideBannerOnDisable::OnDisable() {
  if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideSmallAdaptiveBanner();
}

}  // namespace content
