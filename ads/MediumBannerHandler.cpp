// Banner hand-over of a panel that carries the medium rectangle.
#include "ads/MediumBannerHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void MediumBannerHandler::Awake() { mediationHandler = eng::FindFirstObjectOfType<MediationHandler>(); }

void MediumBannerHandler::OnEnable() {
  if (auto* m = mediationHandler.get()) m->ShowMediumBanner(BannerPosition::BottomLeft);
}

void MediumBannerHandler::OnDisable() {
  // Fetched again on each call, since the lookup may have found nothing; then neither banner is
  // touched.
  auto* m = mediationHandler.get();
  if (!m) return;
  m->HideMediumBannerEvent();
  const int index = eng::SceneManager::GetActiveScene().buildIndex;
  // Build indexes 2 to 5 stop after the hide; index 1 or 6 goes on to the small banner.
  if (index >= 2 && index <= 5) return;
  eng::Debug::Log("Hiding medium banner and showing small banner");
  m->ShowSmallBanner(BannerPosition::Top);
}
