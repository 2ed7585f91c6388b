/*
 * Checks the tool that collects label texts from a scene and writes them as rows for the language
 * table. The fixture points SNIPER_DATA_DIR at a temporary folder, scene() builds a canvas of
 * sample labels, and written() reads the result back. The tool's addht is static, so it is cleared
 * before and after each test.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/localisation/FileManager.h"
#include "tests/game/localisation/LocalisationRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using engine::SceneObject;
using game::localisation::FileManager;

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = rig.h.folder() / "data";
        ::setenv("SNIPER_DATA_DIR", data.c_str(), 1);
        FileManager::addht.clear();
    }
    void TearDown() override {
        ::unsetenv("SNIPER_DATA_DIR");
        FileManager::addht.clear();
    }
    // Gives an empty string when the file does not exist, so tests that expect no file ask the
    // file system instead.
    std::string written() const {
        std::ifstream in(data / "languageconfig.txt", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Of these seven labels three texts should reach the file: "42", "-1.5" and "" count as
    // numeric, the second "开始" is a repeat, and "暂停" counts although its parent is inactive.
    FileManager& scene(bool print) {
        FileManager* tool = nullptr;
        auto& manager = rig.start(game::ads::gnhw::CN, false, [&](engine::Scene& s) {
            SceneObject& canvas = s.createObject("Canvas");
            tool = canvas.addComponent<FileManager>();
            for (const char* text : {"开始", "42", "-1.5", "", "Start", "开始"})
                s.createObject("t", &canvas).addComponent<engine::ui::Label>()->text = text;
            SceneObject& hidden = s.createObject("hidden", &canvas);
            hidden.setActive(false);
            s.createObject("h", &hidden).addComponent<engine::ui::Label>()->text = "暂停";
        });
        // The manager exists only once the scene is loaded, so the switch is set here, before a
        // test calls partText.
        manager.printTextArrr = print;
        return *tool;
    }

    langtest::LangRig rig;
    std::filesystem::path data;
};

TEST_F(FileManagerTest, writesEachNewTextOnceAsATableRowInTheDataFolder) {
    FileManager& tool = scene(true);
    tool.partText(*rig.h.scene().findByName("Canvas"));
    // The second pass meets only known texts and must leave the file at three rows.
    tool.partText(*rig.h.scene().findByName("Canvas"));
    EXPECT_EQ(written(), "{\"1.0\",\"开始\"},\n{\"1.0\",\"Start\"},\n{\"1.0\",\"暂停\"},\n");
    tool.addRootText(*rig.h.scene().findByName("Canvas"));
    EXPECT_FALSE(std::filesystem::exists(data / "languageconfig.txt"));
}

TEST_F(FileManagerTest, writesNothingUnlessTheManagerAllows) {
    FileManager& tool = scene(false);
    tool.partText(*rig.h.scene().findByName("Canvas"));
    EXPECT_FALSE(std::filesystem::exists(data / "languageconfig.txt"));
}

TEST_F(FileManagerTest, refusesAPathOutsideTheDataFolder) {
    scene(true);
    FileManager::WriteFile("E:/languageconfig.txt", "x");
    FileManager::WriteFile("../escape.txt", "x");
    EXPECT_FALSE(std::filesystem::exists(rig.h.folder() / "escape.txt"));
    // The drive path and the step to the parent folder are both refused, which makes two log
    // lines.
    EXPECT_EQ(rig.linesContaining("not a plain file name"), 2);
}

TEST(FileManager, isNumericTakesSignDigitsAndOnePoint) {
    // No digit is required: an empty text, a lone sign and a lone point all count as numeric. A
    // sign is accepted only in front, and spaces and exponents are not accepted.
    for (const char* yes : {"", "0", "42", "+7", "-1.5", ".5", "3.", "-", "."})
        EXPECT_TRUE(FileManager::IsNumeric(yes)) << yes;
    for (const char* no : {"1.2.3", "a1", "1e5", " 1", "1 ", "--1", "一"})
        EXPECT_FALSE(FileManager::IsNumeric(no)) << no;
}

} // namespace
