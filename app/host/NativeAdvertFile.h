#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

/// Why `data` is not native advert data as the phone's host sends it, or empty when it is:
/// entries "key,value" joined by ";" (empty entries are allowed), every key once, with the keys
/// the host always sends ("clickBnText", "logo", "img", and "icon" when "img" is empty), in
/// UTF-8 on one line.
std::optional<std::string> nativeAdvertProblem(std::string_view data);

/// The native advert data in `file` (one line; a final line break is allowed), or "" with one
/// log line naming the file and what is wrong when it cannot be read or is malformed: the host
/// then answers as one with no advert to show.
std::string readNativeAdvertData(const std::filesystem::path& file);

} // namespace app
