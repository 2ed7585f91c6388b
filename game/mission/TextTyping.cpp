#include "game/mission/TextTyping.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace game::mission {

void TextTyping::describe(engine::TypeBuilder<TextTyping>& type) {
    type.field("isMissionDesc", &TextTyping::isMissionDesc)
        .field("rootObj", &TextTyping::rootObj)
        .field("finishObj", &TextTyping::finishObj)
        .field("txtTyper", &TextTyping::txtTyper)
        .operation("yaz", &TextTyping::yaz)
        .operation("typerText", &TextTyping::typerText)
        .operation("oflineMissionDesc", &TextTyping::oflineMissionDesc);
}

void TextTyping::onFirstUpdate() {
    isStartOnline = true;
    txt = object().getComponent<engine::ui::Label>();
    m_typingSound = object().getComponent<engine::AudioSource>();
    // Copied first: yaz empties the label it is reading from.
    const std::string briefing = txt ? txt->text : std::string();
    yaz(briefing);
    for (const auto& waiting : finishObj)
        if (engine::SceneObject* o = waiting.get()) o->setActive(false);
}

void TextTyping::onEnable() {
    // The first enable comes before the first update; only later ones restart the text.
    if (isStartOnline) yaz(txtTyper);
}

void TextTyping::yaz(const std::string& msg) {
    txtTyper = msg;
    typeCount = 0;
    // Only a real delay is kept as the pace: a countdown caught below zero would otherwise
    // become the pace and type the rerun twice as fast.
    if (speed > 0.0f) speedTemp = speed;
    if (engine::ui::Label* label = txt.get()) label->text.clear();
}

void TextTyping::typerText() {
    const auto length = static_cast<int>(engine::ui::utf16Length(txtTyper));
    if (typeCount >= length) return;
    // The label grows by whatever the next unit completes: a whole character, or nothing for
    // the first half of a pair, which appears whole with its second half. A UTF-8 sequence
    // is never cut.
    const std::string before = engine::ui::utf16Prefix(txtTyper, static_cast<std::size_t>(typeCount));
    const std::string after = engine::ui::utf16Prefix(txtTyper, static_cast<std::size_t>(typeCount) + 1);
    if (engine::ui::Label* label = txt.get()) label->text += after.substr(before.size());
    ++typeCount;
}

void TextTyping::onFrame() {
    engine::AudioSource* sound = m_typingSound.get();
    if (typeCount < static_cast<int>(engine::ui::utf16Length(txtTyper))) {
        if (sound && !sound->isPlaying()) sound->play();
        if (speed > 0.0f) {
            speed -= time().delta();
        } else {
            typerText();
            speed = speedTemp;
        }
        return;
    }

    if (sound && sound->isPlaying()) sound->pause();
    for (const auto& waiting : finishObj)
        if (engine::SceneObject* o = waiting.get()) o->setActive(true);
    if (isMissionDesc && isSend) {
        isSend = false;
        invoke("oflineMissionDesc", kCloseDelay);
    }
}

void TextTyping::oflineMissionDesc() {
    if (engine::SceneObject* block = rootObj.get()) block->setActive(false);
    isSend = true;
}

} // namespace game::mission
