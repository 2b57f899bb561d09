// One set of identifiers in the ads SDK's text form: the application's and the 21 ad units'
// (three tiers for each slot). No field has a default: the scene data fills them.
#pragma once

#include <array>
#include <string>

struct AdmobId {
  std::string ADMOB_APP_ID;  ///< nothing reads it
  std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
  std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
  std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;  ///< all three small banner kinds
  std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_REWARDED_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_HIGH_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_LOW_ECPM;

  bool operator==(const AdmobId&) const = default;

  struct Field {
    const char* name;
    std::string AdmobId::*member;
  };
  /// The 22 fields in declaration order, by name (the data file uses these names).
  static const std::array<Field, 22>& Fields();
};
