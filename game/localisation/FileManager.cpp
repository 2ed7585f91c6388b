/*
 * Walks the labels under an object and appends each new text that is not a number to a data file,
 * with addht remembering across calls which texts were already met.
 */
#include "game/localisation/FileManager.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/localisation/LanguageManager.h"

#include <regex>

namespace game::localisation {

void FileManager::describe(engine::TypeBuilder<FileManager>&) {}

void FileManager::addRootText(engine::SceneObject&) { engine::platform::dataFile::remove(kFileName); }

void FileManager::partText(engine::SceneObject& gopart) {
    for (auto* label : gopart.getComponentsInChildren<engine::ui::Label>(true)) {
        const std::string& s = label->text;
        if (addht.contains(s) || IsNumeric(s)) continue;
        // Marked at once, so a second label with the same text adds no second line.
        addht.emplace(s, std::string());
        WriteFile(std::string(kFileName), engine::cat("{\"1.0\",\"", s, "\"},"));
    }
}

void FileManager::WriteFile(const std::string& Path, const std::string& Strings) {
    const LanguageManager* manager = LanguageManager::_instance.get();
    if (!manager || !manager->printTextArrr) return;
    engine::platform::dataFile::appendLine(Path, Strings);
}

bool FileManager::IsNumeric(const std::string& value) {
    // Every part is optional: "-3.5", "12" and "." match, "5x" does not. Being static, the pattern
    // is compiled once.
    static const std::regex number(R"(^[+-]?\d*[.]?\d*$)");
    return std::regex_match(value, number);
}

} // namespace game::localisation
