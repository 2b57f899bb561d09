// Hiding a leftover bottom banner (see HideBannerOnEnable.h).
#include "content/HideBannerOnEnable.h"

#include "ads/AdmobAdsManager.h"

namespace content {

void HideBannerOnEnable::OnEnable() {
  if (auto* ads = AdmobAdsManager::Instance.get()) ads->HideSmallAdaptiveBanner();
}

}  // namespace content
