#pragma once

namespace game::ads {

/// The advert library of the plug-in network (AdNetwork::Startapp): interstitials it loads and
/// shows by itself, and a splash advert for the menu. The game relies on no result from it.
/// Main thread only.
class AdPlugin {
public:
    virtual ~AdPlugin() = default;
    virtual void initialise() = 0;
    /// Starts loading the next interstitial; showInterstitial shows the one loaded last.
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void showSplash() = 0;
};

/// The desktop form: no advert service is reachable from a desktop build, so each call is
/// written to the log ("==adPlugin.<operation>==") and nothing is shown.
class DesktopAdPlugin final : public AdPlugin {
public:
    void initialise() override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void showSplash() override;
};

/// The plug-in in use: the desktop form unless another was installed.
AdPlugin& adPlugin();
/// Installs `plugin` (not owned; it must outlive its use); null restores the desktop form.
void setAdPlugin(AdPlugin* plugin);

} // namespace game::ads
