/*
 * Turns a level written as text into blocks, marks and placed objects. Reader goes through the
 * text once, in the order settings, legend, grid, objects, and then builds: cells become merged
 * boxes, each cell's standing height is noted, and marks and objects are put at those heights.
 * Errors are thrown as LoadError with the file and line, and FloorPlan::Parse turns them into a
 * Failure. Objects can name plan characters under "at" and "face"; PlaceUnder replaces these with
 * a plain position and rotation, working down through children. It reads the finished marks and
 * blocks, so it can only run after they are built.
 */
#include "platform/sceneio/FloorPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <optional>

#include "platform/core/JsonDocument.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ReadContext.h"
#include "platform/sceneio/JsonLines.h"
#include "platform/sceneio/SurfaceTrim.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kMaxGrid = 256;        // rows and columns; a level is a few dozen cells across
// Floor slabs hang below the height they are given, so the walking surface is exactly at that
// height; ceiling slabs sit on top of theirs.
constexpr float kSlab = 0.2f;        // thickness of floors, ceilings and ramps
// Measured from the door's own floor, and lowered in Door when the plan's walls are low.
constexpr float kDoorHeight = 2.2f;  // lintels start here

// Void is also what blanks and cells beyond a short row's end read as.
enum class Kind { Void, Wall, Floor, Low, Ramp, Door, Lamp };

// What one legend character stands for. All kinds share this one record and each uses only some
// fields; the rest stay at 0, which keeps them harmless when Build looks for the lowest height
// over every entry.
struct Entry {
    Kind kind = Kind::Void;
    float raise = 0.0f;  // floor height of the cell
    float tall = 0.0f;   // walls and low blocks
    // The heights of a ramp's two ends. The second may be the lower one, and the ramp then
    // descends in its direction.
    float from = 0.0f, to = 0.0f;
    // The first letter of the compass word, which is enough as the four differ.
    char dir = 'n';
    std::optional<Color> color;
    std::optional<Color> glow;
    bool open = false;  // no ceiling above
    std::string material;
    json object;  // placed on every cell of this character (null when none)
    int line = 0;
};

// Returns a view into the same text, without copying. A carriage return is dropped only at the
// end, where a Windows line ending leaves it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Runs of spaces and tabs count as one gap, so "low 1.2   #333333" gives three words and a blank
// line gives none. The words are views and live only as long as the text.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = Trim(s);
        if (s.empty()) return out;
        std::size_t end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return out;
        s.remove_prefix(end);
    }
}

// The whole word must be the number: "2m" stops from_chars early and is refused, as is "+2".
// from_chars also accepts "inf" and "nan", hence the check for a finite value.
std::optional<float> Number(std::string_view s) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes #rrggbb or #rrggbbaa; without the last pair alpha stays 1. "#ff8000" gives 1.0, 0.502 and
// 0.0.
std::optional<Color> HexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // The end has to be checked as well as the error: for a pair such as "1g", from_chars
        // reads the 1 and reports success.
        if (ec != std::errc() || end != s.data() + i + 2) return std::nullopt;
        channel[k] = static_cast<float>(v) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

json ToJson(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// Reads one plan into one FloorPlan. It keeps views of the file name and the text and a reference
// to the result, so all three must outlive it. Run is meant to be called once, since its steps
// append to the members.
class Reader {
public:
    Reader(std::string_view file, std::string_view text, FloorPlan& out) : file_(file), text_(text), out_(out) {}

    // One index walks through all sections, and each loop stops on the heading that opens the
    // next. Settings have to come before the legend because a wall without a height of its own
    // takes the height set so far.
    void Run() {
        SplitLines();
        std::size_t i = 0;
        for (; i < lines_.size() && !IsSection(i, "legend"); ++i) Setting(i);
        // At the end of the text the index equals the number of lines, which is already the last
        // line's number counted from 1, so Fail is used here and not FailAt.
        if (i == lines_.size()) Fail(static_cast<int>(i), "expected a 'legend' line, then the legend");
        for (++i; i < lines_.size() && !IsSection(i, "plan"); ++i) LegendLine(i);
        if (i == lines_.size()) Fail(static_cast<int>(i), "expected a 'plan' line, then the grid");
        const std::size_t planStart = i + 1;
        // Rows are kept raw, with their leading blanks and without comment stripping, since a
        // character's column is its place in the world. They are copied because ReadGrid trims
        // them.
        for (++i; i < lines_.size() && !IsSection(i, "objects"); ++i) grid_.push_back(std::string(lines_[i]));
        ReadGrid(planStart);
        // The objects section may be left out; the grid then runs to the end of the text.
        if (i < lines_.size()) ReadObjects(i + 1);
        Build();
    }

private:
    // Throws, so nothing after a call to it runs. Callers rely on this and use a checked value
    // without an else branch.
    [[noreturn]] void Fail(int line, std::string_view what) const {
        throw LoadError(std::string(file_) + ":" + std::to_string(line) + ": " + std::string(what));
    }
    // Takes an index into lines_, counted from 0, and reports the line number counted from 1.
    [[noreturn]] void FailAt(std::size_t index, std::string_view what) const {
        Fail(static_cast<int>(index) + 1, what);
    }

    void SplitLines() {
        std::size_t start = 0;
        // The comparison includes the end of the text, so a final newline yields one more empty
        // line and an empty text yields one line. lines_ is therefore never empty.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            // Where the line starts in the text, kept so ReadObjects can take everything from a
            // given line on as one piece.
            offsets_.push_back(start);
            start = end + 1;
        }
    }

    bool IsSection(std::size_t i, std::string_view name) const { return Uncommented(lines_[i]) == name; }

    // Two slashes begin a comment only at the start of the line or after a space or tab, so "a//b"
    // stays whole. A line that is all comment comes back empty.
    static std::string_view Uncommented(std::string_view line) {
        line = Trim(line);
        if (line.starts_with("//")) return {};
        std::size_t c = line.find(" //");
        if (c == std::string_view::npos) c = line.find("\t//");
        return Trim(line.substr(0, c));
    }

    // Zero is refused along with negatives, since sizes and light levels of 0 would flatten or
    // blacken the level. max is printed as a whole number, so pass one.
    float PositiveNumber(std::size_t i, std::string_view word, std::string_view what, float max) const {
        auto v = Number(word);
        if (!v || *v <= 0.0f || *v > max)
            FailAt(i, "expected " + std::string(what) + " (a number above 0, at most " + std::to_string(int(max)) +
                          "), found '" + std::string(word) + "'");
        return *v;
    }

    // Handles one line above the legend. Blank and comment lines are skipped, and a setting given
    // twice keeps its last value.
    void Setting(std::size_t i) {
        auto words = Words(Uncommented(lines_[i]));
        if (words.empty()) return;
        if (words.size() != 2) FailAt(i, "expected a setting and its value, e.g. 'cell 2'");
        if (words[0] == "cell") {
            out_.cell = PositiveNumber(i, words[1], "the cell size in metres", 20.0f);
        } else if (words[0] == "height") {
            out_.height = PositiveNumber(i, words[1], "the wall height in metres", 50.0f);
        } else if (words[0] == "light") {
            out_.light = PositiveNumber(i, words[1], "the light level", 1.0f);
        } else if (words[0] == "air") {
            out_.air = HexColor(words[1]);
            if (!out_.air) FailAt(i, "expected the air's colour (#rrggbb), found '" + std::string(words[1]) + "'");
        } else if (words[0] == "wing") {
            wing_ = WingStyle::Find(words[1]);
            if (!wing_) FailAt(i, "unknown wing '" + std::string(words[1]) + "' (expected " + WingStyle::Names() + ")");
        } else if (words[0] == "ceiling") {
            // Build lays no ceiling when this is empty. Without a ceiling line the member's
            // default colour is used, so 'none' has to be said.
            if (words[1] == "none") {
                ceiling_.reset();
            } else if (auto c = HexColor(words[1])) {
                ceiling_ = *c;
            } else {
                FailAt(i, "expected the ceiling's colour (#rrggbb) or 'none', found '" + std::string(words[1]) + "'");
            }
        } else {
            FailAt(i, "unknown setting '" + std::string(words[0]) +
                          "' (expected cell, height, light, air, wing, ceiling or legend)");
        }
    }

    // Reads one character's meaning: the kind, the kind's own numbers in fixed order, then
    // modifiers in any order, and an optional JSON object at the end. The entry is stored only
    // after everything has been checked.
    void LegendLine(std::size_t i) {
        std::string_view raw = lines_[i];
        std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with("//")) return;
        const char symbol = line[0];
        if (line.size() > 1 && line[1] != ' ' && line[1] != '\t')
            FailAt(i, "expected one character, a space, then what it is (e.g. '# wall')");
        // A second definition is an error, not an override; the entry surely exists here, so the
        // lookup for its line number adds nothing to the map.
        if (legend_.count(symbol))
            FailAt(i, std::string("'") + symbol + "' is already in the legend (line " +
                          std::to_string(legend_[symbol].line) + ")");
        std::string_view rest = line.substr(1);
        std::string_view objectText;
        // The object is cut off before comments are stripped, so " //" inside one of its strings
        // is not taken for a comment. The search starts after the symbol, which lets '{' itself be
        // a legend character.
        if (std::size_t brace = rest.find('{'); brace != std::string_view::npos) {
            objectText = rest.substr(brace);
            rest = rest.substr(0, brace);
        }
        auto words = Words(Uncommented(rest));
        if (words.empty()) FailAt(i, std::string("expected what '") + symbol + "' is: " + kKinds);
        Entry e;
        e.line = static_cast<int>(i) + 1;
        // The next unread word, shared by the two lambdas, the kinds and the modifier loop below.
        // Whoever uses a word moves it on.
        std::size_t w = 1;
        auto numberArg = [&](std::string_view what, float min, float max) {
            if (w >= words.size())
                FailAt(i, "expected " + std::string(what) + " after '" + std::string(words[0]) + "'");
            auto v = Number(words[w]);
            if (!v || *v < min || *v > max)
                FailAt(i, "expected " + std::string(what) + " (a number from " + Short(min) + " to " + Short(max) +
                              "), found '" + std::string(words[w]) + "'");
            ++w;
            return *v;
        };
        // Uses the next word only if it is a number; otherwise the default stays and the word is
        // left for the modifiers. In "floor #222222" the height stays 0. A number out of range
        // still fails in numberArg.
        auto optionalNumber = [&](float& into, float min, float max, std::string_view what) {
            if (w < words.size() && Number(words[w])) into = numberArg(what, min, max);
        };
        const std::string_view kind = words[0];
        if (kind == "wall") {
            e.kind = Kind::Wall;
            // The wall's top is a height in the plan, not a length above the neighbouring floor.
            e.tall = out_.height;
            optionalNumber(e.tall, 0.1f, 50.0f, "the wall's height");
        } else if (kind == "floor") {
            e.kind = Kind::Floor;
            optionalNumber(e.raise, -20.0f, 50.0f, "the floor's height");
        } else if (kind == "low") {
            e.kind = Kind::Low;
            // The block's height is above its own floor: "low 1.2 0.5" fills 0.5 to 1.7.
            e.tall = numberArg("the block's height", 0.05f, 50.0f);
            optionalNumber(e.raise, -20.0f, 50.0f, "the floor's height");
        } else if (kind == "ramp") {
            e.kind = Kind::Ramp;
            if (w >= words.size() ||
                (words[w] != "north" && words[w] != "east" && words[w] != "south" && words[w] != "west"))
                FailAt(i, "expected the way the ramp rises: north, east, south or west");
            e.dir = words[w++][0];
            e.from = numberArg("the height the ramp starts at", -20.0f, 50.0f);
            e.to = numberArg("the height the ramp rises to", -20.0f, 50.0f);
        } else if (kind == "door") {
            e.kind = Kind::Door;
            optionalNumber(e.raise, -20.0f, 50.0f, "the floor's height");
        } else if (kind == "lamp") {
            e.kind = Kind::Lamp;
            optionalNumber(e.raise, -20.0f, 50.0f, "the floor's height");
        } else if (kind == "void") {
            e.kind = Kind::Void;
        } else if (kind == "like") {
            if (w >= words.size() || words[w].size() != 1 || !legend_.count(words[w][0]))
                FailAt(i, "expected a character defined above after 'like'");
            // Copies the earlier entry, so modifiers on this line override its colour, glow or
            // material, while an inherited 'open' stays on. A character can't be like itself, as
            // it is not stored yet.
            e = legend_[words[w++][0]];
            // The object is not inherited; otherwise a character defined for its looks alone would
            // place a second set of objects.
            e.object = nullptr;
            e.line = static_cast<int>(i) + 1;
        } else {
            FailAt(i, "unknown kind '" + std::string(kind) + "': " + kKinds);
        }
        // A later colour, glow or material replaces an earlier one. A leftover number ends up here
        // too and is refused, as in "floor 1 2".
        for (; w < words.size(); ++w) {
            if (words[w] == "open") {
                e.open = true;
            } else if (words[w] == "material") {
                if (++w >= words.size()) FailAt(i, "expected a material's name after 'material'");
                e.material = std::string(words[w]);
            } else if (words[w] == "glow") {
                if (++w >= words.size() || !HexColor(words[w])) FailAt(i, "expected a colour (#rrggbb) after 'glow'");
                e.glow = HexColor(words[w]);
            } else if (auto c = HexColor(words[w])) {
                e.color = c;
            } else {
                FailAt(
                    i,
                    "expected a colour (#rrggbb), 'glow #rrggbb', 'material NAME', 'open' or an object { … }, found '" +
                        std::string(words[w]) + "'");
            }
        }
        if (!objectText.empty()) {
            // The parser sees only this fragment, so the file and line go in as its name to make
            // its errors point to the right place.
            Result<json> parsed = JsonDocument::Parse(objectText, std::string(file_) + ":" + std::to_string(i + 1));
            if (!parsed) throw LoadError(parsed.error());
            e.object = std::move(*parsed);
            if (!e.object.is_object()) FailAt(i, "expected one JSON object { … } to place on each cell");
            // Checked once here, so Place can later read the three numbers without testing them on
            // every cell.
            CheckOffset(e.object, [&](std::string_view what) { FailAt(i, what); });
        }
        // The first floor in the legend's order, wherever it appears in the grid. Undefined digits
        // copy it, and its colour and material go under doors, lamps and low blocks.
        if (e.kind == Kind::Floor && !firstFloor_) {
            firstFloor_ = symbol;
            floorColor_ = e.color;
            floorMaterial_ = e.material;
        }
        legend_[symbol] = std::move(e);
    }

    // For messages: 0.05 prints as "0.050000" and is cut to "0.05", and 50 becomes "50." and then
    // "50". The point stops the trimming, so zeros before it survive.
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // A placed object's own position is an offset from its cell, so it must be three numbers.
    static void CheckOffset(const json& object, const std::function<void(std::string_view)>& fail) {
        if (!object.contains("transform")) return;
        const json& t = object["transform"];
        // fail throws, so each check may rely on the ones before it.
        if (!t.is_object()) fail("expected the object's \"transform\" to be a record");
        if (!t.contains("position")) return;
        const json& p = t["position"];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
            fail("expected the object's \"position\" (an offset from its cell) to be three numbers");
    }

    void ReadGrid(std::size_t planStart) {
        // Blank rows at the top are void rows (they keep the plan aligned); those at the end are dropped.
        while (!grid_.empty() && Trim(grid_.back()).empty()) grid_.pop_back();
        // Set before the checks below, which use it to report the row's line in the file.
        gridLine_ = planStart;
        if (grid_.empty()) FailAt(planStart - 1, "expected the grid's rows after 'plan'");
        if (grid_.size() > kMaxGrid) FailAt(gridLine_ + kMaxGrid, "the grid has more than 256 rows");
        for (std::size_t r = 0; r < grid_.size(); ++r) {
            // Trailing blanks go, so the widest row sets the column count and rows may differ in
            // length. The last row is not blank, so there is at least one column.
            std::string& row = grid_[r];
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
            if (row.size() > kMaxGrid) FailAt(gridLine_ + r, "the row has more than 256 columns");
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c] == ' ') continue;
                // Digits are route and camera marks on plain floor unless the legend says otherwise.
                if (!legend_.count(row[c]) && row[c] >= '0' && row[c] <= '9' && firstFloor_) {
                    // The digit becomes an ordinary legend entry at its first use, so later code
                    // needs no special case. Its copy carries no object, so a route mark never
                    // repeats what the floor places.
                    Entry digit = legend_.at(*firstFloor_);
                    digit.object = nullptr;
                    legend_[row[c]] = std::move(digit);
                }
                // After this check each non-blank character of the grid has an entry, which At and
                // Place count on when they call legend_.at.
                if (!legend_.count(row[c]))
                    FailAt(gridLine_ + r, "column " + std::to_string(c + 1) + ": '" + std::string(1, row[c]) +
                                              "' is not in the legend");
            }
            out_.columns = std::max(out_.columns, static_cast<int>(row.size()));
        }
        out_.rows = static_cast<int>(grid_.size());
    }

    // The section may be empty or missing its list, which leaves out_.objects as it was.
    void ReadObjects(std::size_t firstLine) {
        if (firstLine >= lines_.size()) return;
        std::string_view body = text_.substr(offsets_[firstLine]);
        if (Trim(body).empty()) return;
        // Padded with the lines before it, so the parser's own line numbers are the file's.
        Result<json> parsed = JsonDocument::Parse(std::string(firstLine, '\n') + std::string(body), file_);
        if (!parsed) throw LoadError(parsed.error());
        json list = std::move(*parsed);
        if (!list.is_array()) FailAt(firstLine, "expected the objects as a JSON list [ … ]");
        // Line indices, as FailAt takes them.
        for (const int line : JsonLines::ElementLines(body, static_cast<int>(firstLine)))
            objectLines_.push_back(static_cast<std::size_t>(line));
        for (std::size_t k = 0; k < list.size(); ++k) {
            // Falls back to the first line after the heading if no line is known for the element.
            const std::size_t line = k < objectLines_.size() ? objectLines_[k] : firstLine;
            if (!list[k].is_object()) FailAt(line, "expected a scene object { \"name\": … }");
        }
        out_.objects = std::move(list);
        // Where the section's text begins, as a byte offset into the file and, below, as a line
        // number counted from 1.
        out_.objectsOffset = offsets_[firstLine];
        out_.objectsLine = static_cast<int>(firstLine) + 1;
    }

    // Rows are ragged: a column past the end of a row reads as void, just like a blank. The void
    // entry is static so that a reference can be returned.
    const Entry& At(int r, int c) const {
        static const Entry kVoid;
        const std::string& row = grid_[static_cast<std::size_t>(r)];
        if (r < 0 || c < 0 || c >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(c)] == ' ')
            return kVoid;
        return legend_.at(row[static_cast<std::size_t>(c)]);
    }
    char Symbol(int r, int c) const {
        const std::string& row = grid_[static_cast<std::size_t>(r)];
        return c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : ' ';
    }
    // Beyond the plan's edge there is no wall, so a door on the border can't count the outside as
    // one of its two sides.
    bool IsWall(int r, int c) const {
        if (r < 0 || r >= out_.rows || c < 0) return false;
        return At(r, c).kind == Kind::Wall;
    }

    // The plan's origin is its north-west corner: columns run east (+x), rows run south (-z), so
    // plans that share a corner line up whatever their sizes.
    float X(float c) const { return c * out_.cell; }
    // Takes a fraction so callers can ask for a cell's middle: with cells of 2 m, row 3 starts at
    // z -6 and its middle, 3.5, is at -7.
    float Z(float r) const { return -r * out_.cell; }

    // Dims the colour by the level's light and leaves alpha alone.
    Color Lit(Color c) const { return Color{c.r * out_.light, c.g * out_.light, c.b * out_.light, c.a}; }

    // Adds one box, with its full size and a rotation in degrees. The colour is dimmed here, so
    // callers pass it undimmed; the glow goes in at full strength.
    void Emit(std::string part, glm::vec3 centre, glm::vec3 size, Color color, std::optional<Color> glow, bool solid,
              std::string material, glm::vec3 rotation = glm::vec3(0.0f)) {
        FloorPlan::Block b;
        b.part = std::move(part);
        b.material = std::move(material);
        b.centre = centre;
        b.size = size;
        b.rotation = rotation;
        b.color = Lit(color);
        if (glow) b.emission = *glow;
        b.solid = solid;
        out_.blocks.push_back(std::move(b));
    }

    // Greedy rectangles over cells with equal keys (-1 is no cell): few boxes for big rooms.
    void Merge(const std::vector<int>& keys, const std::function<void(int r0, int c0, int h, int w, int key)>& emit) {
        // From each untaken cell, in reading order, the rectangle first grows east as far as the
        // key holds and then south while the whole next row matches. Two equal rows of three cells
        // give one call with h 2 and w 3; an L shape gives two calls. No cell is covered twice.
        const int rows = out_.rows, cols = out_.columns;
        std::vector<bool> used(keys.size(), false);
        auto key = [&](int r, int c) { return keys[static_cast<std::size_t>(r * cols + c)]; };
        auto taken = [&](int r, int c) { return used[static_cast<std::size_t>(r * cols + c)]; };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int k = key(r, c);
                if (k < 0 || taken(r, c)) continue;
                int w = 1;
                while (c + w < cols && key(r, c + w) == k && !taken(r, c + w)) ++w;
                int h = 1;
                for (bool grow = true; grow && r + h < rows;) {
                    // One differing or taken cell stops the growth, since a rectangle can't have a
                    // notch.
                    for (int x = c; x < c + w && grow; ++x) grow = key(r + h, x) == k && !taken(r + h, x);
                    if (grow) ++h;
                }
                for (int y = r; y < r + h; ++y)
                    for (int x = c; x < c + w; ++x) used[static_cast<std::size_t>(y * cols + x)] = true;
                emit(r, c, h, w, k);
            }
    }

    // Calls keyOf once per cell, row by row. Keys of 0 and up mean a cell to merge, so keyOf has
    // to return -1 for the rest.
    std::vector<int> KeyGrid(const std::function<int(int r, int c)>& keyOf) const {
        std::vector<int> keys(static_cast<std::size_t>(out_.rows * out_.columns), -1);
        for (int r = 0; r < out_.rows; ++r)
            for (int c = 0; c < out_.columns; ++c) keys[static_cast<std::size_t>(r * out_.columns + c)] = keyOf(r, c);
        return keys;
    }

    // Column 2 with a width of 3 and cells of 2 m has its middle at 3.5 columns, so x is 7.
    glm::vec3 RectCentre(int r0, int c0, int h, int w, float y) const {
        return {X(static_cast<float>(c0) + static_cast<float>(w) * 0.5f), y,
                Z(static_cast<float>(r0) + static_cast<float>(h) * 0.5f)};
    }

    // Ramps are left out because they bring their own slanted slab; a floor under them would be a
    // second surface.
    bool HasFloor(const Entry& e) const {
        return e.kind == Kind::Floor || e.kind == Kind::Low || e.kind == Kind::Door || e.kind == Kind::Lamp;
    }
    // The colour of a low block, door or lamp belongs to the block, lintel or fitting, so the
    // floor beneath takes the first floor's. A floor without a colour does the same, and a fixed
    // grey is the last resort.
    Color FloorColor(const Entry& e) const {
        static const Color kFloor{0.18f, 0.19f, 0.2f, 1.0f};
        if (e.kind == Kind::Floor && e.color) return *e.color;
        return floorColor_.value_or(kFloor);
    }

    // Makes the blocks and fills surface_, the height on which things in each cell stand. Both
    // must be complete before the marks and objects at the end.
    void Build() {
        const float cell = out_.cell;
        surface_.assign(static_cast<std::size_t>(out_.rows * out_.columns), 0.0f);
        auto surface = [&](int r, int c) -> float& { return surface_[static_cast<std::size_t>(r * out_.columns + c)]; };

        // Walls, low blocks and ramps merge per legend character.
        auto bySymbol = [&](Kind kind) {
            // The character itself is the key. Going through unsigned char keeps characters above
            // 127 from turning negative, which Merge would read as no cell; the cast back to char
            // finds the entry again.
            return KeyGrid(
                [&](int r, int c) { return At(r, c).kind == kind ? static_cast<unsigned char>(Symbol(r, c)) : -1; });
        };
        // Walls reach down to the lowest floor of the plan, so a basement has no gap under them.
        float bottom = 0.0f;
        // With the lowest floor at -3 this ends at -3.2, the underside of its slab. A wall with
        // its top at 3 is then 6.2 high and centred at -0.1. Entries not used in the grid count
        // too.
        for (const auto& [symbol, e] : legend_) bottom = std::min({bottom, e.raise, e.from, e.to});
        bottom -= kSlab;
        Merge(bySymbol(Kind::Wall), [&](int r0, int c0, int h, int w, int key) {
            const Entry& e = legend_.at(static_cast<char>(key));
            Emit("Wall", RectCentre(r0, c0, h, w, (e.tall + bottom) * 0.5f),
                 {static_cast<float>(w) * cell, e.tall - bottom, static_cast<float>(h) * cell},
                 e.color.value_or(Color{0.36f, 0.38f, 0.4f, 1.0f}), e.glow, true, e.material);
            // Something placed on a wall's cell stands on top of the wall.
            for (int y = r0; y < r0 + h; ++y)
                for (int x = c0; x < c0 + w; ++x) surface(y, x) = e.tall;
        });
        Merge(bySymbol(Kind::Low), [&](int r0, int c0, int h, int w, int key) {
            const Entry& e = legend_.at(static_cast<char>(key));
            Emit("Low", RectCentre(r0, c0, h, w, e.raise + e.tall * 0.5f),
                 {static_cast<float>(w) * cell, e.tall, static_cast<float>(h) * cell},
                 e.color.value_or(Color{0.3f, 0.28f, 0.26f, 1.0f}), e.glow, true, e.material);
            for (int y = r0; y < r0 + h; ++y)
                for (int x = c0; x < c0 + w; ++x) surface(y, x) = e.raise + e.tall;
        });
        // Each merged rectangle is one ramp: two cells in a row along the slope share a single
        // rise, while two separate patches each rise the full way.
        Merge(bySymbol(Kind::Ramp),
              [&](int r0, int c0, int h, int w, int key) { Ramp(legend_.at(static_cast<char>(key)), r0, c0, h, w); });

        // Floors merge across characters of the same height and colour.
        struct FloorKind {
            float raise;
            Color color;
            std::string material;
        };
        std::vector<FloorKind> floorKinds;
        // Gives each distinct mix of height, colour and material a number, adding it to floorKinds
        // when first met. Two characters with the same three values share a number, so a lamp's
        // cell joins the floor around it in one box.
        auto floorKey = [&](int r, int c) {
            const Entry& e = At(r, c);
            if (!HasFloor(e)) return -1;
            const FloorKind kind{e.raise, FloorColor(e), e.kind == Kind::Floor ? e.material : floorMaterial_};
            for (std::size_t k = 0; k < floorKinds.size(); ++k)
                if (floorKinds[k].raise == kind.raise && floorKinds[k].color == kind.color &&
                    floorKinds[k].material == kind.material)
                    return static_cast<int>(k);
            floorKinds.push_back(kind);
            return static_cast<int>(floorKinds.size() - 1);
        };
        // The centre is half a slab below the floor's height: for a floor at 0 the box spans -0.2
        // to 0.
        Merge(KeyGrid(floorKey), [&](int r0, int c0, int h, int w, int key) {
            const FloorKind& f = floorKinds[static_cast<std::size_t>(key)];
            Emit("Floor", RectCentre(r0, c0, h, w, f.raise - kSlab * 0.5f),
                 {static_cast<float>(w) * cell, kSlab, static_cast<float>(h) * cell}, f.color, std::nullopt, true,
                 f.material);
        });
        if (ceiling_) {
            auto covered = [&](int r, int c) {
                const Entry& e = At(r, c);
                return (HasFloor(e) || e.kind == Kind::Ramp) && !e.open ? 0 : -1;
            };
            // All covered cells share key 0, so the ceiling is merged across kinds and lies at the
            // plan's height whatever the floors below do. It is not solid.
            Merge(KeyGrid(covered), [&](int r0, int c0, int h, int w, int) {
                Emit("Ceiling", RectCentre(r0, c0, h, w, out_.height + kSlab * 0.5f),
                     {static_cast<float>(w) * cell, kSlab, static_cast<float>(h) * cell}, *ceiling_, std::nullopt,
                     false, wing_ ? wing_->ceilingMaterial : "ceiling");
            });
        }

        for (int r = 0; r < out_.rows; ++r)
            for (int c = 0; c < out_.columns; ++c) {
                const Entry& e = At(r, c);
                // Ramps and walls have set their own heights above and are left alone here.
                if (HasFloor(e)) surface(r, c) = e.kind == Kind::Low ? e.raise + e.tall : e.raise;
                if (e.kind == Kind::Door) Door(e, r, c);
                if (e.kind == Kind::Lamp) {
                    // Under a ceiling the fitting, 0.1 thick, is centred 0.05 below the plan's
                    // height, so its top meets the ceiling. On an open cell it hangs 2.6 above its
                    // own floor.
                    const float y = e.open ? e.raise + 2.6f : out_.height - 0.05f;
                    Emit("Lamp", RectCentre(r, c, 1, 1, y), {0.6f, 0.1f, 0.6f},
                         e.color.value_or(Color{0.9f, 0.85f, 0.7f, 1.0f}),
                         e.glow.value_or(Color{1.0f, 0.9f, 0.65f, 1.0f}), false, e.material);
                }
            }
        if (wing_) Finish();
        Marks();
        // Goes last: it needs surface_, the yaws recorded by Door, the marks, and the wall blocks
        // for checking the player's start.
        Place();
    }

    // The wing's skirting, panels, rails and the rest along the walls the floors meet.
    void Finish() {
        SurfaceTrim::Grid grid;
        grid.rows = out_.rows;
        grid.columns = out_.columns;
        grid.cell = out_.cell;
        grid.height = out_.height;
        const std::size_t cells = static_cast<std::size_t>(out_.rows * out_.columns);
        // Low blocks, ramps, doors and voids keep this value; only walls, floors and lamp cells
        // are told apart below.
        grid.cells.assign(cells, SurfaceTrim::Cell::Other);
        grid.level.assign(cells, 0.0f);
        grid.covered.assign(cells, 0);
        for (int r = 0; r < out_.rows; ++r)
            for (int c = 0; c < out_.columns; ++c) {
                const Entry& e = At(r, c);
                const std::size_t i = grid.Index(r, c);
                if (e.kind == Kind::Wall) {
                    grid.cells[i] = SurfaceTrim::Cell::Wall;
                    grid.level[i] = e.tall;
                } else if (e.kind == Kind::Floor || e.kind == Kind::Lamp) {
                    grid.cells[i] = SurfaceTrim::Cell::Floor;
                    grid.level[i] = e.raise;
                    grid.covered[i] = ceiling_ && !e.open ? 1 : 0;
                }
            }
        // Blocks from here on were laid by the trim and did not go through Emit, so they are
        // dimmed now. Starting at 0 would dim the earlier ones twice.
        const std::size_t first = out_.blocks.size();
        SurfaceTrim::Lay(grid, *wing_, out_.blocks);
        for (std::size_t k = first; k < out_.blocks.size(); ++k) out_.blocks[k].color = Lit(out_.blocks[k].color);
    }

    // The slab is as long as the slope, not the run: over 4 m with a rise of 3 m it is 5 m long
    // and tilted by 36.9 degrees.
    void Ramp(const Entry& e, int r0, int c0, int h, int w) {
        const bool alongZ = e.dir == 'n' || e.dir == 's';
        const float run = static_cast<float>(alongZ ? h : w) * out_.cell;
        const float across = static_cast<float>(alongZ ? w : h) * out_.cell;
        const float rise = e.to - e.from;
        const float slope = std::sqrt(run * run + rise * rise);
        const float angle = glm::degrees(std::atan2(rise, run));
        glm::vec3 rotation(0.0f);
        // North is +z and east is +x. A negative turn about x lifts the +z end and a positive turn
        // about z lifts the +x end, which gives the four signs.
        if (e.dir == 'n') rotation.x = -angle;
        if (e.dir == 's') rotation.x = angle;
        if (e.dir == 'e') rotation.z = angle;
        if (e.dir == 'w') rotation.z = -angle;
        const glm::vec3 size = alongZ ? glm::vec3(across, kSlab, slope) : glm::vec3(slope, kSlab, across);
        Emit("Ramp", RectCentre(r0, c0, h, w, (e.from + e.to) * 0.5f - kSlab * 0.5f), size,
             e.color.value_or(Color{0.25f, 0.24f, 0.23f, 1.0f}), e.glow, true, e.material, rotation);
        // How far along the rise each cell's centre is.
        for (int y = r0; y < r0 + h; ++y)
            for (int x = c0; x < c0 + w; ++x) {
                float t = 0.0f;
                // The share runs from the low end to the high one and is taken at the cell's
                // middle. A ramp rising north over two rows from 0 to 3 has 0.75 in its north row
                // and 0.25 in the other, so things stand at 2.25 and 0.75.
                if (e.dir == 'n') t = (static_cast<float>(r0 + h - y) - 0.5f) / static_cast<float>(h);
                if (e.dir == 's') t = (static_cast<float>(y - r0) + 0.5f) / static_cast<float>(h);
                if (e.dir == 'e') t = (static_cast<float>(x - c0) + 0.5f) / static_cast<float>(w);
                if (e.dir == 'w') t = (static_cast<float>(c0 + w - x) - 0.5f) / static_cast<float>(w);
                surface_[static_cast<std::size_t>(y * out_.columns + x)] = e.from + rise * t;
            }
    }

    // A door stands in a gap of a wall line: walls east and west, or north and south.
    void Door(const Entry& e, int r, int c) {
        // Walls on all four sides count as east and west, since that pair is tried first.
        const bool eastWest = IsWall(r, c - 1) && IsWall(r, c + 1);
        const bool northSouth = IsWall(r - 1, c) && IsWall(r + 1, c);
        if (!eastWest && !northSouth)
            FailAt(gridLine_ + static_cast<std::size_t>(r),
                   "column " + std::to_string(c + 1) +
                       ": a door needs walls on two opposite sides (east and west, or north and south)");
        // Kept per cell for Place, which turns the door's object to match.
        doorYaw_[static_cast<std::size_t>(r * out_.columns + c)] = eastWest ? 0.0f : 90.0f;
        // A plan 3 m high gets the full 2.2, one 2.5 m high gets 2.0. The door's floor is then
        // added.
        const float lintelFrom = std::min(kDoorHeight, out_.height * 0.8f) + e.raise;
        const float top = out_.height;
        // On a raised floor the opening may already reach the plan's height, as with a floor at 1
        // under a height of 3; there is no lintel then.
        if (top > lintelFrom)
            Emit("Lintel", RectCentre(r, c, 1, 1, (lintelFrom + top) * 0.5f), {out_.cell, top - lintelFrom, out_.cell},
                 e.color.value_or(Color{0.36f, 0.38f, 0.4f, 1.0f}), e.glow, true, e.material);
    }

    // Every non-blank character becomes a mark, walls and floors included. Only the first cell's
    // position is kept; the count lets FindMark refuse a character that is not unique.
    void Marks() {
        for (int r = 0; r < out_.rows; ++r)
            for (int c = 0; c < out_.columns; ++c) {
                const char s = Symbol(r, c);
                if (s == ' ') continue;
                FloorPlan::Mark& m = out_.marks[s];
                if (m.count++ == 0) {
                    m.position = {X(static_cast<float>(c) + 0.5f),
                                  surface_[static_cast<std::size_t>(r * out_.columns + c)],
                                  Z(static_cast<float>(r) + 0.5f)};
                    m.line = static_cast<int>(gridLine_) + r + 1;
                    m.column = c + 1;
                }
            }
    }

    // Legend objects go on every cell of their character, numbered when there are several.
    void Place() {
        std::map<char, int> seen;
        for (int r = 0; r < out_.rows; ++r)
            for (int c = 0; c < out_.columns; ++c) {
                const char s = Symbol(r, c);
                if (s == ' ') continue;
                const Entry& e = legend_.at(s);
                // An entry without an object holds JSON null, which is not the same as an empty
                // object: that one would be placed.
                if (e.object.is_null()) continue;
                json o = e.object;
                std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                                   : o.contains("use") && o["use"].is_string() ? o["use"].get<std::string>()
                                                                               : std::string("Object");
                // The first copy keeps the plain name and the count starts at 2: Crate, Crate2,
                // Crate3. Counting is per character, in reading order.
                if (const int n = ++seen[s]; n > 1) name += std::to_string(n);
                o["name"] = name;
                const glm::vec3 at{X(static_cast<float>(c) + 0.5f),
                                   surface_[static_cast<std::size_t>(r * out_.columns + c)],
                                   Z(static_cast<float>(r) + 0.5f)};
                // Creates the transform if the object has none; the writes below then turn it into
                // a record.
                json& t = o["transform"];
                glm::vec3 offset(0.0f);
                if (t.contains("position"))
                    offset = {t["position"][0].get<float>(), t["position"][1].get<float>(),
                              t["position"][2].get<float>()};
                // A door's object turns to span its gap, and its offset turns with it.
                if (auto yaw = doorYaw_.find(static_cast<std::size_t>(r * out_.columns + c));
                    yaw != doorYaw_.end() && !t.contains("rotation")) {
                    // An object with a rotation of its own keeps it, and its offset is not turned
                    // either. For a 90 degree door an offset of 0.5 along x becomes -0.5 along z.
                    t["rotation"] = json::array({0.0f, yaw->second, 0.0f});
                    if (yaw->second != 0.0f) offset = {offset.z, offset.y, -offset.x};
                }
                t["position"] = ToJson(at + offset);
                // The two lists grow together, so an object's index also finds the legend line it
                // came from.
                out_.placed.push_back(std::move(o));
                out_.placedLines.push_back(e.line);
            }
        for (std::size_t k = 0; k < out_.objects.size(); ++k) {
            std::string why;
            // Only the listed objects have "at" and "face" resolved here; those from the legend
            // already got their position from their cell.
            if (!out_.Place(out_.objects[k], why)) FailAt(k < objectLines_.size() ? objectLines_[k] : gridLine_, why);
        }
    }

    static constexpr const char* kKinds = "wall, floor, low, ramp, door, lamp, void or like";

    std::string_view file_;
    std::string_view text_;
    FloorPlan& out_;
    std::vector<std::string_view> lines_;
    // Runs parallel to lines_, one offset per line.
    std::vector<std::size_t> offsets_;
    std::map<char, Entry> legend_;
    std::vector<std::string> grid_;
    std::size_t gridLine_ = 0;  // index of the grid's first row in lines_
    std::vector<std::size_t> objectLines_;
    // One height per cell, row by row, indexed by r * columns + c; void cells stay at 0.
    std::vector<float> surface_;
    // Keyed by the same cell index as surface_, with 0 or 90 degrees. Only door cells have an
    // entry.
    std::map<std::size_t, float> doorYaw_;
    std::optional<char> firstFloor_;
    std::string floorMaterial_;
    std::optional<Color> floorColor_;  // under doors, lamps and low blocks: the first floor's
    std::optional<Color> ceiling_ = Color{0.12f, 0.13f, 0.14f, 1.0f};
    // Stays null when no wing is set; Build then skips the trim and uses the plain ceiling
    // material.
    const WingStyle* wing_ = nullptr;
};

bool IsVector(const json& p) {
    return p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number();
}

// The object's transform's vector at key, or `absent` when it has none (one that is not three numbers
// is the scene loader's to report).
glm::vec3 TransformVector(const json& object, const char* key, glm::vec3 absent) {
    const auto transform = object.find("transform");
    if (transform == object.end() || !transform->is_object()) return absent;
    const auto v = transform->find(key);
    if (v == transform->end() || !IsVector(*v)) return absent;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

}  // namespace

// Any LoadError or JSON exception ends the whole parse, and the half-filled plan is dropped. JSON
// exceptions carry no line, so only the file is put in front of them.
Result<FloorPlan> FloorPlan::Parse(std::string_view file, std::string_view text) {
    FloorPlan out;
    try {
        Reader(file, text, out).Run();
        return out;
    } catch (const LoadError& e) {
        return Failure{e.what()};
    } catch (const json::exception& e) {
        return Failure{std::string(file) + ": " + e.what()};
    }
}

// Where the level starts the player, and the room a body needs there (a little less than the player's
// 0.3 m radius and 1.8 m height, so one standing against a wall or under a low lintel is clear).
constexpr std::string_view kSpawn = "Spawn";
// Half sizes. With the lift the body spans 0.05 to 1.75 above its standing point. The lift keeps a
// body standing on top of a wall from counting as inside it.
constexpr glm::vec3 kBodyHalf{0.25f, 0.85f, 0.25f};
constexpr float kBodyLift = 0.05f;  // the body's bottom above the surface it stands on

// The wall a body standing at p would be inside; physics pushes such a body out through the floor.
const FloorPlan::Block* FloorPlan::WallAround(const glm::vec3& p) const {
    const glm::vec3 body = p + glm::vec3(0.0f, kBodyLift + kBodyHalf.y, 0.0f);
    for (const Block& b : blocks) {
        if (b.part != "Wall" || !b.solid) continue;
        // Negative on all three axes means the boxes overlap; touching gives 0 and is allowed. A
        // wall of half width 1 with the body's centre 1.2 away gives 1.2 - 1.25 = -0.05 on that
        // axis. Walls are emitted unrotated, so comparing along the axes is enough.
        const glm::vec3 gap = glm::abs(body - b.centre) - (b.size * 0.5f + kBodyHalf);
        if (gap.x < 0.0f && gap.y < 0.0f && gap.z < 0.0f) return &b;
    }
    return nullptr;
}

// Returns null and fills whyNot when the character is absent or occurs more than once. The pointer
// refers into marks and is good only while that map keeps the entry.
const FloorPlan::Mark* FloorPlan::FindMark(char c, std::string& whyNot) const {
    auto it = marks.find(c);
    if (it == marks.end()) {
        whyNot = std::string("'") + c + "' is not in the plan";
        return nullptr;
    }
    if (it->second.count != 1) {
        whyNot = std::string("'") + c + "' occurs " + std::to_string(it->second.count) +
                 " times in the plan (a mark must occur once)";
        return nullptr;
    }
    return &it->second;
}

// Edits the object in place, together with its children. After a failure some of them may have
// been changed already.
bool FloorPlan::Place(nlohmann::json& object, std::string& whyNot) const {
    return PlaceUnder(object, Parent{}, whyNot);
}

// Marks are points of the plan, so an object on one gets the position that puts it there under its
// parent, however the parent stands (as the engine composes transforms: translate, rotate, scale).
bool FloorPlan::PlaceUnder(nlohmann::json& object, const Parent& parent, std::string& whyNot) const {
    // Anything that is not a record passes through untouched.
    if (!object.is_object()) return true;
    const std::string name = object.value("name", std::string("(unnamed)"));
    const Mark* marks[2] = {nullptr, nullptr};
    const char* keys[2] = {"at", "face"};
    // Both characters are looked up before anything is written, and the later checks also come
    // before the first write, so an object that fails its own checks is left as it was.
    for (int k = 0; k < 2; ++k) {
        if (!object.contains(keys[k])) continue;
        const json& v = object[keys[k]];
        if (!v.is_string() || v.get_ref<const std::string&>().size() != 1) {
            whyNot = "object '" + name + "': expected \"" + keys[k] + "\" to be one character of the plan";
            return false;
        }
        marks[k] = FindMark(v.get_ref<const std::string&>()[0], whyNot);
        if (!marks[k]) {
            whyNot = "object '" + name + "': \"" + keys[k] + "\": " + whyNot;
            return false;
        }
    }
    if (object.contains("transform") && !object["transform"].is_object()) {
        whyNot = "object '" + name + "': expected \"transform\" to be a record";
        return false;
    }
    const bool hasPosition = object.contains("transform") && object["transform"].contains("position");
    if (hasPosition && !IsVector(object["transform"]["position"])) {
        whyNot = "object '" + name + "': expected \"position\" to be three numbers";
        return false;
    }
    const glm::vec3 own = TransformVector(object, "position", glm::vec3(0.0f));
    glm::vec3 local = own;
    // Without "at", the object's place in the plan follows from its own position under the parent.
    // It is needed even then, as the starting point for "face".
    glm::vec3 at = glm::vec3(parent.toPlan * glm::vec4(own, 1.0f));
    if (marks[0]) {
        // The offset is in the plan's axes: "0.1 above the shelf" whatever the parent's turn.
        const float det = glm::determinant(parent.toPlan);
        // A parent scaled to 0 on some axis has no inverse, so no local position could reach the
        // mark.
        if (!std::isfinite(det) || det == 0.0f) {
            whyNot = "object '" + name + "': \"at\": its parent is scaled to nothing, so no position in it is on '" +
                     object["at"].get<std::string>() + "'";
            return false;
        }
        at = marks[0]->position + own;
        // The player's start (docs/levels.md): a body put inside a wall is pushed out through the floor.
        const Block* wall = name == kSpawn ? WallAround(at) : nullptr;
        if (wall) {
            whyNot = "object '" + name + "': \"at\": the player would start inside the wall at (" +
                     std::to_string(std::lround(wall->centre.x)) + ", " + std::to_string(std::lround(wall->centre.z)) +
                     ") and fall through the level";
            return false;
        }
        // Undoes the parent's transform: with an unturned, unscaled parent at (10, 0, -4) and a
        // target of (12, 0.1, -4), the local position is (2, 0.1, 0).
        local = glm::vec3(glm::inverse(parent.toPlan) * glm::vec4(at, 1.0f));
        object["transform"]["position"] = ToJson(local);
    }
    glm::quat rotation = EulerDegrees(TransformVector(object, "rotation", glm::vec3(0.0f)));
    if (marks[1]) {
        // A yaw of 0 looks along +z and 90 along +x. The height difference is ignored, so the
        // object turns but never tilts.
        const float yaw = glm::degrees(std::atan2(marks[1]->position.x - at.x, marks[1]->position.z - at.z));
        // Turned about the vertical in the plan, written as the parent sees it.
        const bool parentTurned = parent.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        rotation = glm::inverse(parent.rotation) * EulerDegrees(glm::vec3(0.0f, yaw, 0.0f));
        // Replaces any rotation the object had. Under an unturned parent the yaw is written
        // directly, which spares it a round trip through a quaternion.
        object["transform"]["rotation"] =
            parentTurned ? ToJson(ToEulerDegrees(rotation)) : json::array({0.0f, yaw, 0.0f});
    }
    // The characters have been turned into numbers by now; only plain transform values stay in the
    // object.
    object.erase("at");
    object.erase("face");
    if (object.contains("children") && object["children"].is_array()) {
        // Built from the new position and rotation, so children are placed against where this
        // object ends up. The rotation is also passed on its own, because it can't be read
        // straight from a matrix that includes scale.
        const Parent self{parent.toPlan * glm::translate(glm::mat4(1.0f), local) * glm::mat4_cast(rotation) *
                              glm::scale(glm::mat4(1.0f), TransformVector(object, "scale", glm::vec3(1.0f))),
                          parent.rotation * rotation};
        for (json& child : object["children"])
            if (!PlaceUnder(child, self, whyNot)) return false;
    }
    return true;
}

}  // namespace engine
