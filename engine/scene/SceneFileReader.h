#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class SceneDescription;
struct SceneParseResult;

/// Reads a scene file into a SceneDescription as one pass over its text: the JSON reader hands
/// over its tokens one by one and only small pieces (a component, an object's pose) are ever
/// held as JSON, so a file of megabytes never becomes one document in memory. Values with
/// references wait until every id of the file is known. Errors and warnings go to `result` in
/// the loader's form; the description is complete only when there are none.
class SceneFileReader {
public:
    static void readText(std::string_view text, const std::string& fileName, SceneDescription& out,
                         SceneParseResult& result);
    static void readStream(std::istream& in, const std::string& fileName, SceneDescription& out,
                           SceneParseResult& result);

    /// How typed values in a description hold references until a build: the index in the
    /// description plus one, with one of these as generation (no live handle reaches them).
    static constexpr std::uint32_t kDescribedObject = 0xFFFFFFF0u;
    static constexpr std::uint32_t kDescribedComponent = 0xFFFFFFF1u;

private:
    class Reader;
};

} // namespace engine
