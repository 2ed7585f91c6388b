#pragma once

#include "engine/scene/System.h"

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine::platform {

/// Opens web addresses in the player's browser with the desktop's opener (xdg-open, looked up
/// on PATH). Only http and https addresses are opened, and the address goes to the opener as
/// one argument, never through a shell, so a crafted address cannot run commands. The opener
/// runs on its own; finished ones are reaped at the end of each frame. Add it to the runtime so
/// game code can reach it. Main thread only.
class Browser : public System {
public:
    ~Browser() override;

    /// True when the opener was started. A refused address or a failed start logs why.
    bool open(std::string_view url);
    /// Reaps openers that have finished, without waiting.
    void reap();
    void endFrame(Runtime&) override { reap(); }
    /// Waits for every opener started so far (tests, shutdown); how many failed.
    int waitAll();

    /// An absolute http or https address without spaces or control characters.
    static bool acceptable(std::string_view url);

private:
    std::vector<pid_t> m_children;
};

} // namespace engine::platform
