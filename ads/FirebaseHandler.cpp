// The dependency check continues on the main thread, through the analytics SDK.
#include "ads/FirebaseHandler.h"

#include "ads/AdmobAdsManagerStatics.h"
#include "platform/engine/Log.h"

// Asks the analytics SDK for its dependency status and opens the gate that SendGameEvent tests.
// OnDependencies stores the answer, and only Available leads on to InitializeFirebase.
void FirebaseHandler::Start() {
  // The answer may arrive after this component is gone; the Ref then yields null and the answer is
  // dropped.
  eng::Ref<FirebaseHandler> self(this);
  analytics::Analytics::Get().CheckAndFixDependenciesAsync([self](analytics::DependencyStatus status) {
    if (auto* handler = self.get()) handler->OnDependencies(status);
  });
}

void FirebaseHandler::OnDependencies(analytics::DependencyStatus status) {
  dependencyStatus = static_cast<int32_t>(status);
  if (status == analytics::DependencyStatus::Available) {
    InitializeFirebase();
    return;
  }
  eng::Debug::Log("Could not resolve all Firebase dependencies: " + analytics::NameOf(status));
}

void FirebaseHandler::InitializeFirebase() {
  eng::Debug::Log("Enabling data collection.");
  analytics::Analytics::Get().SetAnalyticsCollectionEnabled(true);
  firebaseInitialized = true;
  // Set last, so no game event passes the gate before collection is enabled.
  AdmobAdsManagerStatics::Check_Firebase = true;
}
