#pragma once

namespace game::ads {

/// A listener for one rewarded video. Each operation gets the index the video was asked for
/// with, so one listener can tell several placements apart.
class ADCallback {
public:
    virtual ~ADCallback() = default;
    /// Watched to the end: grant the reward.
    virtual void onVideoComplete(int index) = 0;
    /// No video to show.
    virtual void onVideoFailed(int index) = 0;
    /// Closed before the end: no reward.
    virtual void onVideoClose(int index) = 0;
    /// The video started.
    virtual void onVideoShow(int index) = 0;
};

} // namespace game::ads
