#pragma once

namespace game::ads {

/// The advert networks the game can ask for interstitials. The numbers are the ones the rest of
/// the game compares against.
enum class AdNetwork {
    /// Adverts are drawn by the phone build's own SDK; the game's side of it is AdmobControl.
    Admob = 0,
    /// Adverts come from the plug-in network behind adPlugin().
    Startapp = 1,
};

/// The process-wide choice of advert network. It starts as AdNetwork::Admob and the game never
/// changes it; a build for the plug-in network sets it once before the first scene loads.
class AdNetworkControl {
public:
    /// Read by the in-game panels and by AdmobControl when it is created. Main thread only.
    static inline AdNetwork DefaultAdNetwork = AdNetwork::Admob;
};

} // namespace game::ads
