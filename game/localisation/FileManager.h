#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class SceneObject;
}

namespace game::localisation {

/// A developer's tool for growing the text table: it collects the label texts of a part of
/// the interface into "languageconfig.txt" in the player's data folder, one line in the shape
/// of a table row ({"1.0","text"},) per text not written before and not a number. It writes
/// only while the language manager's `printTextArrr` is on. Nothing in the game calls it.
class FileManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FileManager>& type);

    /// The file the texts are collected in, under the player's data folder.
    static constexpr std::string_view kFileName = "languageconfig.txt";
    /// The texts written so far in this run (the values stay empty).
    static inline std::unordered_map<std::string, std::string> addht;

    /// Starts a new collection: removes the file. `gopart` is not used.
    void addRootText(engine::SceneObject& gopart);
    /// Writes the texts of every label under `gopart`, inactive ones included.
    void partText(engine::SceneObject& gopart);
    /// Appends `Strings` and a line break to the data file `Path`, when the manager allows.
    static void WriteFile(const std::string& Path, const std::string& Strings);
    /// An optional sign, digits, at most one point, digits; the empty text counts.
    static bool IsNumeric(const std::string& value);
};

} // namespace game::localisation
