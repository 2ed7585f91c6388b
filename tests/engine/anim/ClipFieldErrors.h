#pragma once

#include "engine/scene/SceneDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

/// Each clip entry of `bad`, put alone into the "clips" field of a `component` in a scene file,
/// must stop the file with an error naming the field and saying `message`.
inline void expectClipFieldErrors(const std::string& component, const std::vector<std::pair<std::string, std::string>>& bad) {
    for (const auto& [clipJson, message] : bad) {
        const std::string text = R"({"format": "sniper-scene", "version": 1, "objects": [{"name": "Rifle", "components": [
            {"type": ")" + component + R"(", "fields": {"clips": [)" + clipJson + "]}}]}]}";
        auto result = engine::SceneDescription::parse(text, "bad.json");
        EXPECT_FALSE(result.description) << clipJson;
        ASSERT_FALSE(result.errors.empty()) << clipJson;
        EXPECT_NE(result.errors.front().find(message), std::string::npos) << result.errors.front();
        EXPECT_NE(result.errors.front().find("clips"), std::string::npos) << result.errors.front();
    }
}

} // namespace test
