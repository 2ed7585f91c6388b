#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Font;
class Image;
class Label;
class Selectable;
} // namespace ui
} // namespace engine

namespace game::localisation {

/// Puts a part of the interface into the player's language on request: label texts through
/// the interface text table and label fonts to one that shows Chinese, when the player reads
/// another language than the screens are written in; and pictures to the Chinese versions loaded
/// from the "chinese/..." resource folders, when the player reads Chinese (also on screens whose
/// texts are written in Chinese: the pictures with words are drawn in English, and a Chinese
/// version is never put before an English reader). The player reads Chinese exactly when the ad
/// manager is in domestic mode; the screens are authored in English unless `isChinese` says
/// Chinese.
///
/// One manager lives for the whole run, on an object kept across scene loads; a copy that a
/// later scene brings removes its object at the end of the frame, though its `isChinese` still
/// sets the screens' language. Main thread only.
class LanguageManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LanguageManager>& type);

    static constexpr int kChinese = 1;
    static constexpr int kEnglish = 2;
    /// Loaded in this order; an image is matched against the last one only.
    static constexpr std::array<std::string_view, 4> kFolders = {"chinese/Textures", "chinese/Textures/LevelIcon",
                                                                 "chinese/UI 2.0", "chinese/UI 2.0/2.0"};

    /// The manager of the run; empty before the first one is created.
    static engine::Ref<LanguageManager> _instance;
    /// The language the screens are authored in, which is the table column their texts are
    /// looked up in: 2 English, 1 Chinese.
    static inline int changeType = kEnglish;

    /// The host's language code at creation, then 1 (domestic) or 0 at every query.
    int languagType = 1;
    /// The screens are authored in Chinese.
    bool isChinese = false;
    /// Given to every translated label; empty keeps each label's own.
    std::shared_ptr<engine::ui::Font> font;
    /// Lets the developer tool FileManager write its file.
    bool printTextArrr = false;
    /// The pictures of the last folder, in load order.
    std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
    /// Every picture of the four folders by name; the first of a name wins.
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> ht;

    void onCreate() override;

    /// The player's language: 1 Chinese, 2 English.
    static int getLanguageType();
    /// True when an ad manager runs overseas: the texts the code sets read in English.
    static bool playerReadsEnglish();
    /// `str` in the player's language when the table has it in the screens' language, else
    /// `str` itself.
    static std::string getLanguageText(const std::string& str);

    /// Translates the object named "Canvas".
    void changeText();
    /// Translates `gopart` and everything below it, inactive objects included: texts and fonts
    /// when the player's language is not the screens', pictures when the player reads Chinese.
    void changeTextPart(engine::SceneObject& gopart);
    /// Gives `img` the last folder's picture of the same name, when there is one.
    void changeEnglishImage(engine::ui::Image& img);

    /// A copy that a later scene brought; its object goes at the end of the frame.
    bool isCopy() const { return m_copy; }

private:
    void askHost();
    void loadFolders();
    void translateLabel(engine::ui::Label& label);
    void swapStatePictures(engine::ui::Selectable& control);
    std::shared_ptr<engine::Sprite> stateCounterpart(const std::shared_ptr<engine::Sprite>& picture) const;

    bool m_copy = false;
};

/// The key under which a button's state picture has its Chinese version: its name, "_", its
/// width and "_" its height in texture pixels, each as the shortest text of its float value
/// ("btn_256_128", "bar_12.5_40").
std::string statePictureKey(const engine::Sprite& picture);

} // namespace game::localisation
