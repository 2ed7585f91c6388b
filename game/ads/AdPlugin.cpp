/*
 * Hands callers the installed advert plug-in, or a logging one when none is set.
 */
#include "game/ads/AdPlugin.h"

#include "engine/core/Log.h"

namespace game::ads {

namespace {

DesktopAdPlugin& desktopPlugin() {
    static DesktopAdPlugin plugin;
    return plugin;
}

AdPlugin* g_plugin = nullptr;

} // namespace

void DesktopAdPlugin::initialise() { engine::log::info("==adPlugin.initialise=="); }
void DesktopAdPlugin::loadInterstitial() { engine::log::info("==adPlugin.loadInterstitial=="); }
void DesktopAdPlugin::showInterstitial() { engine::log::info("==adPlugin.showInterstitial=="); }
void DesktopAdPlugin::showSplash() { engine::log::info("==adPlugin.showSplash=="); }

// The pointer is read on each call, so a newly installed plug-in is used from the next call on.
AdPlugin& adPlugin() { return g_plugin ? *g_plugin : desktopPlugin(); }

void setAdPlugin(AdPlugin* plugin) { g_plugin = plugin; }

} // namespace game::ads
