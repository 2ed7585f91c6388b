/*
 * Runs one advert panel from request to pictures. Enabling it measures the root canvas, hides the
 * area and schedules iv, which sends the area texts and a receiver to the ad manager. The answer
 * arrives in receive, which shows the area, hides those of the other panels in allAd, sets the
 * caption and starts a loadImg routine for each picture. The routines wait on a picture request
 * and swap in a sprite at the end, so widgets keep their old picture until then and after a
 * failure.
 */
#include "game/ads/Native_Selfad.h"

#include "engine/core/Log.h"
#include "engine/platform/PictureDownloads.h"
#include "engine/platform/WebRequests.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "game/ads/AreaText.h"
#include "game/ads/NativeAdData.h"

#include <cmath>
#include <memory>

namespace game::ads {

std::map<engine::HandleId, engine::Ref<Native_Selfad>, Native_Selfad::ObjectOrder> Native_Selfad::allAd;

namespace {

// Addresses and captions in log lines: cut short, control bytes as '?'.
std::string shown(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (text.size() > 200) out += "...";
    return out;
}

// Dereferences the texture, so callers check that the request has one first. The sprite takes the
// texture's full pixel size: 300 by 200 gives 300 by 200.
std::shared_ptr<engine::Sprite> wholeSprite(const std::shared_ptr<engine::Texture>& texture) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = texture->name();
    sprite->texture = texture;
    sprite->width = static_cast<float>(texture->width());
    sprite->height = static_cast<float>(texture->height());
    return sprite;
}

} // namespace

void Native_Selfad::describe(engine::TypeBuilder<Native_Selfad>& type) {
    type.field("adtext", &Native_Selfad::adtext)
        .field("logo", &Native_Selfad::logo)
        .field("bg", &Native_Selfad::bg)
        .field("clickBtn", &Native_Selfad::clickBtn)
        .field("posid", &Native_Selfad::posid)
        .field("adIndex", &Native_Selfad::adIndex)
        .field("btnbgname", &Native_Selfad::btnbgname)
        .operation("iv", &Native_Selfad::iv)
        .operation("flushAd", &Native_Selfad::flushAd)
        .operation("onAdClick", &Native_Selfad::onAdClick);
}

void Native_Selfad::onEnable() {
    engine::SceneObject& root = transform().root().object();
    // A canvas on the root itself wins over one found among its children. With neither, sw and sh
    // keep their earlier values, zero at first, which canvasSizeUsable rejects.
    auto* canvas = root.getComponent<engine::ui::Canvas>();
    if (!canvas) canvas = root.getComponentInChildren<engine::ui::Canvas>();
    if (canvas) {
        if (auto* rect = canvas->object().getComponent<engine::ui::RectTransform>()) {
            const engine::ui::UiRect r = rect->rect();
            sw = r.width;
            sh = r.height;
        }
    }
    engine::log::info(engine::cat(generalNumber(sw), ":", generalNumber(sh)));
    engine::log::info("Native_Selfad=OnEnable");
    // Enabling the same object again finds its entry already there, so a panel is listed once
    // however often it is toggled.
    allAd.try_emplace(object().handle(), engine::Ref<Native_Selfad>(this));
    if (engine::ui::Image* area = bg.get()) area->object().setActive(false);
    // Both branches run iv after the same delay. Without a manager iv still starts the button
    // picture and works out the area texts, then stops before the request.
    if (ADManager* ads = ADManager::_instance.get())
        ads->setTimeOut(AdAction::of(*this, "iv", &Native_Selfad::iv), kRequestDelay);
    else
        invoke("iv", kRequestDelay);
}

void Native_Selfad::flushAd() { iv(); }

bool Native_Selfad::canvasSizeUsable() {
    // areaText divides by these two, so a zero would turn the sent size into an infinity or NaN.
    if (sw > 0.0f && sh > 0.0f && std::isfinite(sw) && std::isfinite(sh)) return true;
    reportOnce("", "no root canvas with a size above the panel; sizes are sent in canvas units");
    return false;
}

std::string Native_Selfad::areaOf(engine::SceneObject& element) {
    auto* rect = element.getComponent<engine::ui::RectTransform>();
    if (!rect) return "0;0;0;0";
    auto* canvas = rect->object().getComponentInParent<engine::ui::Canvas>();
    // With no canvas above the element, the size read on enable stands in for the screen, so
    // lengths are sent unscaled.
    const engine::Vec2 screen = canvas ? canvas->screenSize() : engine::Vec2{sw, sh};
    const bool usable = canvasSizeUsable();
    const engine::ui::UiRect r = rect->rect();
    // With a screen width of 1920 and sw of 960, a width of 300 is sent as 600. When the canvas
    // size is unusable the screen is passed in its place, so the factor is 1920 / 1920 and 300
    // stays 300.
    return areaText(rect->worldCorners(), {r.width, r.height}, screen, usable ? sw : screen.x, usable ? sh : screen.y);
}

void Native_Selfad::iv() {
    engine::SceneObject* button = clickBtn.get();
    // Started ahead of the check on `bg`, so the button gets its background even when no advert
    // can be asked for.
    if (button) {
        if (auto* image = button->getComponent<engine::ui::Image>())
            startRoutine(loadBtnbg(engine::Ref<engine::ui::Image>(image), btnbgname));
    }
    engine::ui::Image* area = bg.get();
    auto* canvas = area ? area->object().getComponentInParent<engine::ui::Canvas>() : nullptr;
    const engine::Vec2 screen = canvas ? canvas->screenSize() : engine::Vec2{};
    engine::log::info(engine::cat(generalNumber(screen.x), ",", generalNumber(screen.y)));
    if (!area) {
        reportErrorOnce("bg", "no image: the panel has no area to place the advert in; nothing is asked for");
        return;
    }
    adstr = areaOf(area->object());
    // Without a button btnstr keeps its earlier text, empty on a first request, and is still sent.
    if (button)
        btnstr = areaOf(*button) + ";" + btnbgname;
    else
        engine::log::info("btnstr=null");
    engine::log::info(adstr);
    engine::log::info(btnstr);
    ADManager* ads = ADManager::_instance.get();
    if (!ads) return;
    // The lambda holds a bare `this`, so it may run only while this component is alive.
    AdReceiver receiver(*this, "native data", [this](std::optional<std::string_view> data) { receive(data); });
    ads->showNativeImageId(std::move(receiver), posid, adstr, btnstr, adIndex);
}

void Native_Selfad::receive(std::optional<std::string_view> data) {
    // Returning this early also leaves the other panels alone, so an advert already showing
    // elsewhere stays up.
    if (!data || data->empty()) return;
    engine::ui::Image* area = bg.get();
    if (area) area->object().setActive(true);
    const NativeAdData parsed = NativeAdData::parse(*data);
    for (const std::string& problem : parsed.problems)
        engine::log::warning(engine::cat(location(), ": native data: ", problem));
    if (parsed.moreProblems > 0)
        engine::log::warning(
            engine::cat(location(), ": native data: ", parsed.moreProblems, " more malformed entries"));
    // Only the other panels' areas are switched off, not the objects that carry the components.
    for (auto& [id, panel] : allAd) {
        Native_Selfad* other = panel.get();
        if (!other || other == this) continue;
        engine::ui::Image* otherArea = other->bg.get();
        if (otherArea && otherArea->object().activeSelf()) otherArea->object().setActive(false);
    }
    // Set even when empty: an answer without a caption clears the old one, whereas a missing
    // picture address leaves the old picture.
    if (engine::ui::Label* caption = adtext.get()) caption->text = parsed.clickBnText;
    if (!parsed.logo.empty()) {
        engine::log::info(shown(parsed.logo));
        if (logo) startRoutine(loadImg(logo, parsed.logo, "logo"));
    }
    // The icon is a substitute for an empty `img` only; if the `img` address is refused or its
    // download fails, the icon is not tried.
    if (!parsed.img.empty()) {
        engine::log::info("img：" + shown(parsed.img));
        if (bg) startRoutine(loadImg(bg, parsed.img, "img"));
    } else if (!parsed.icon.empty()) {
        engine::log::info("icon:" + shown(parsed.icon));
        if (bg) startRoutine(loadImg(bg, parsed.icon, "icon"));
    }
}

void Native_Selfad::onAdClick() {
    // The report goes out before the area is hidden, and the area is hidden even when there is no
    // manager to tell.
    if (ADManager* ads = ADManager::_instance.get()) ads->nativeImageBtnClicked();
    if (engine::ui::Image* area = bg.get()) area->object().setActive(false);
}

// Parameters are taken by value because the coroutine outlives the call: its frame needs its own
// copies after the wait, where references to the caller's strings could dangle.
engine::Routine Native_Selfad::loadBtnbg(engine::Ref<engine::ui::Image> image, std::string btnname) {
    auto* pictures = runtime().system<engine::platform::PictureDownloads>();
    if (!pictures) {
        reportOnce("btnbgname", "no picture loader in this runtime; the button keeps its picture");
        co_return;
    }
    auto request = pictures->packaged(btnname);
    // The condition captures a plain pointer (`request` outlives the wait): GCC 12 destroys the
    // temporaries of a co_await expression twice, which a captured shared_ptr does not survive.
    const engine::platform::PictureRequest* waiting = request.get();
    co_await engine::waitUntil([waiting] { return waiting->finished(); });
    // The wait ends on failure as well as success, so finished() alone does not promise a texture.
    if (!request->texture()) {
        engine::log::warning(engine::cat(location("btnbgname"), ": button picture \"", shown(request->source()),
                                         "\" not shown (", request->error(), "); the button keeps its picture"));
        co_return;
    }
    // Resolved again after the wait, since the widget may have been destroyed while the picture
    // was being read.
    if (engine::ui::Image* target = image.get()) target->sprite = wholeSprite(request->texture());
}

engine::Routine Native_Selfad::loadImg(engine::Ref<engine::ui::Image> image, std::string url, std::string field) {
    // refusal returns the reason as text, empty when the address is acceptable. Checking it first
    // means a refused address never reaches the loader.
    if (std::string why = engine::platform::WebRequests::refusal(url); !why.empty()) {
        engine::log::warning(engine::cat(location(), ": native data: ", field, ": refused \"", shown(url), "\": ", why,
                                         "; the picture stays as it was"));
        co_return;
    }
    auto* pictures = runtime().system<engine::platform::PictureDownloads>();
    if (!pictures) {
        reportOnce("", "no picture loader in this runtime; advert pictures are not fetched");
        co_return;
    }
    auto request = pictures->download(url);
    // The condition captures a plain pointer (`request` outlives the wait): GCC 12 destroys the
    // temporaries of a co_await expression twice, which a captured shared_ptr does not survive.
    const engine::platform::PictureRequest* waiting = request.get();
    co_await engine::waitUntil([waiting] { return waiting->finished(); });
    if (!request->texture()) {
        engine::log::warning(engine::cat(location(), ": native data: ", field, ": picture \"", shown(url),
                                         "\" not shown (", request->error(), "); the picture stays as it was"));
        co_return;
    }
    // Built before the target is looked up, so the size is logged even if the widget has gone by
    // then.
    auto sprite = wholeSprite(request->texture());
    engine::log::info(engine::cat("sprite ", shown(url), " ", sprite->width, "x", sprite->height));
    if (engine::ui::Image* target = image.get()) target->sprite = std::move(sprite);
}

// Uses the lower-left and upper-right corners: (100, 50) and (300, 150) give centre (200, 100) and
// size 200 by 100. Here y is measured upwards from the bottom, unlike in the text from areaOf.
engine::Vec4 Native_Selfad::GetScreenCoordinates(engine::ui::RectTransform& uiElement) {
    const auto corners = uiElement.worldCorners();
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    const engine::Vec4 result{corners[0].x + width / 2, corners[0].y + height / 2, width, height};
    engine::log::info(engine::cat("(", result.x, ", ", result.y, ") ", result.z, "x", result.w));
    return result;
}

} // namespace game::ads
