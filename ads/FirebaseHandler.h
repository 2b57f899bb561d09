// Checks the analytics service once at start and, when it is available, enables its data
// collection and opens the gate (AdmobAdsManager::Check_Firebase) for the game's events.
#pragma once

#include <cstdint>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Component.h"

class FirebaseHandler : public eng::Component {
 public:
  /// The service's answer; 0 = available. 7 (unavailable, other reason) until it arrives.
  int32_t dependencyStatus = 7;
  bool firebaseInitialized = false;

  void Start() override;
  /// Enables collection and sets the gate; only this component's start-up calls it.
  void InitializeFirebase();

 private:
  void OnDependencies(analytics::DependencyStatus status);
};
