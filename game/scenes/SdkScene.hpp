#pragma once

namespace engine {
class Transform;
}

// The SDK layer's scene content: the boot scene (the studio logo, the boot object, the
// no-internet panel, the boot toast and the usage-data question) and the pieces the game scene
// carries (the connectivity listener, its error panel and the game toast).
class SdkScene {
 public:
  SdkScene() = delete;

  // Object names, for tools and tests that look for them.
  static constexpr const char* kLogo = "HalvexLogo";
  static constexpr const char* kNetworkFailedPanel = "SDKNetworkFailedPanel";
  static constexpr const char* kNetworkErrorPanel = "NetworkErrorPanel";
  static constexpr const char* kConsentDialog = "ConsentDialog";
  // How long the logo plays, in seconds of game time.
  static constexpr float kLogoSeconds = 2.0f;

  // Builds the boot scene (build index 0); call inside the scene's builder.
  static void BuildBoot();
  // Adds the listener, the no-internet panel and the toast to the game scene, over everything
  // else on `canvasRoot`'s canvas.
  static void BuildInGame(engine::Transform& canvasRoot);
};
