#pragma once
// The log's rich-text markup (`<b>`, `<color=…>`, `<size=…>`, as the ad lines carry it) shown on a
// console: as ANSI styles on a terminal, taken out otherwise. Text that is not one of these tags
// stays as written. The log file keeps the exact text; only the console renders it.
#include <string>
#include <string_view>

namespace engine {

class ConsoleMarkup {
public:
    // Appends `text` to `out`, styled with ANSI escapes when `ansi`, else with the markup removed.
    static void Render(std::string_view text, bool ansi, std::string& out);
};

}  // namespace engine
