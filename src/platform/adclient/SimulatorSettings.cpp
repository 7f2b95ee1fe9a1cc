/*
 * Reads the simulator's settings from JSON into structs that already hold their defaults. Load
 * reads the text and Parse turns it into a document, then ReadValue fills the fields listed by the
 * Describe functions, using the FieldIO and EnumNamesFor specialisations for types that need their
 * own reading or names. A value out of range raises a LoadError, which Parse turns into a Failure,
 * so callers get either complete settings or a message.
 */
#include "platform/adclient/SimulatorSettings.h"

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/core/FileReader.h"
#include "platform/core/JsonDocument.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

using nlohmann::json;

// There is no "fill" here: a unit's failure cannot be a fill, and "none" stands for the empty
// optional.
constexpr NameTable<std::optional<ads::LoadOutcome>, 5> kFailureNames{{
    {std::nullopt, "none"},
    {ads::LoadOutcome::NoFill, "noFill"},
    {ads::LoadOutcome::NetworkError, "networkError"},
    {ads::LoadOutcome::Timeout, "timeout"},
    {ads::LoadOutcome::FailToShow, "failToShow"},
}};

}  // namespace

// Specialisations like this one have to be declared before the code that first uses them, so they
// come ahead of the Describe functions.
template <>
struct EnumNamesFor<ads::LoadOutcome> {
    static constexpr NameTable<ads::LoadOutcome, 5> names{{
        {ads::LoadOutcome::Fill, "fill"},
        {ads::LoadOutcome::NoFill, "noFill"},
        {ads::LoadOutcome::NetworkError, "networkError"},
        {ads::LoadOutcome::Timeout, "timeout"},
        {ads::LoadOutcome::FailToShow, "failToShow"},
    }};
};
template <>
struct EnumNamesFor<ads::ConsentGeography> {
    static constexpr NameTable<ads::ConsentGeography, 2> names{
        {{ads::ConsentGeography::EEA, "EEA"}, {ads::ConsentGeography::Other, "other"}}};
};
template <>
struct EnumNamesFor<ads::ConsentAnswer> {
    static constexpr NameTable<ads::ConsentAnswer, 3> names{{{ads::ConsentAnswer::Consent, "consent"},
                                                             {ads::ConsentAnswer::Dismiss, "dismiss"},
                                                             {ads::ConsentAnswer::Wait, "wait"}}};
};
// A unit's failure: one of the outcomes that are not a fill, or none.
template <>
struct FieldIO<std::optional<ads::LoadOutcome>> {
    using V = std::optional<ads::LoadOutcome>;
    static void Read(V& out, const json& j, ReadContext& ctx) { ReadName(out, j, ctx, kFailureNames); }
    static json Write(const V& v) { return WriteName(v, kFailureNames); }
};

// Whole numbers are checked before converting: an out-of-range conversion is undefined.
template <>
struct FieldIO<std::uint64_t> {
    static void Read(std::uint64_t& out, const json& j, ReadContext& ctx) {
        // The parser stores whole numbers without a sign as unsigned, so -1, 1.5 and 2.0 are all
        // refused here.
        if (!j.is_number_unsigned()) FailExpected(ctx, "a whole number of at least 0", j);
        out = j.get<std::uint64_t>();
    }
    static json Write(std::uint64_t v) { return v; }
};
template <>
struct FieldIO<std::int64_t> {
    static void Read(std::int64_t& out, const json& j, ReadContext& ctx) {
        // Non-negative numbers arrive as unsigned and can exceed the signed range:
        // 9223372036854775808 is one too many and is refused. Negative ones arrive as signed and
        // already fit.
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()
                                                 : j.is_number_integer();
        if (!fits)
            FailExpected(ctx,
                         "a whole number from " + std::to_string(std::numeric_limits<std::int64_t>::min()) + " to " +
                             std::to_string(std::numeric_limits<std::int64_t>::max()),
                         j);
        // Each kind is read in the type it is stored in; the check above makes the cast lossless.
        out = j.is_number_unsigned() ? static_cast<std::int64_t>(j.get<std::uint64_t>()) : j.get<std::int64_t>();
    }
    static json Write(std::int64_t v) { return v; }
};

template <>
struct FieldIO<ads::SecondsRange> {
    static void Read(ads::SecondsRange& out, const json& j, ReadContext& ctx) {
        // Shape and element types are checked first, because the lines below index both elements
        // and read them as numbers.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            FailExpected(ctx, "[min, max] seconds", j);
        const double min = j[0].get<double>();
        const double max = j[1].get<double>();
        // Equal ends are allowed, so [2, 2] gives a fixed latency, while [1, 0.5] and [-1, 2] are
        // refused. The negated form also refuses a NaN.
        if (!(min >= 0 && min <= max)) ctx.Fail("expected [min, max] seconds with 0 <= min <= max");
        out = {min, max};
    }
    static json Write(const ads::SecondsRange& v) { return json::array({v.min, v.max}); }
};

// Units by id; a unit the file names keeps the defaults (or a published unit's settings) for what it leaves out.
template <>
struct FieldIO<std::map<std::string, ads::AdUnitSettings, std::less<>>> {
    using Units = std::map<std::string, ads::AdUnitSettings, std::less<>>;
    static void Read(Units& out, const json& j, ReadContext& ctx) {
        if (!j.is_object()) FailExpected(ctx, "a record of ad unit ids", j);
        for (auto unit = j.begin(); unit != j.end(); ++unit) {
            // The scope has to live until the unit has been read, so that an error inside it
            // carries the unit's id in its path.
            auto scope = ctx.Enter(unit.key());
            // Indexing creates a unit with defaults or finds the one already there, and reading
            // then changes only the fields present. A published unit given just a failure keeps
            // its fillProbability of 1.
            ReadValue(out[unit.key()], unit.value(), ctx);
        }
    }
    static json Write(const Units& units) {
        json out = json::object();
        for (const auto& [id, unit] : units) out[id] = WriteValue(unit);
        return out;
    }
};

namespace ads {
namespace {

// The network's published sample units, which always fill unless the file says otherwise.
constexpr std::array kPublishedTestUnits{
    "ca-app-pub-3940256099942544/6300978111",  // banner
    "ca-app-pub-3940256099942544/1033173712",  // interstitial
    "ca-app-pub-3940256099942544/5224354917",  // rewarded
    "ca-app-pub-3940256099942544/3419835294",  // app-open
};

// Field checks return an empty text to accept a value and the error message to refuse it. Zero is
// accepted; negative numbers, NaN and infinity are not.
std::string Seconds(const double& value) {
    return value >= 0 && std::isfinite(value) ? "" : "expected seconds (a number of at least 0)";
}

// Makes a check that accepts both ends. Between(0, 1) refuses 1.5 with "expected a number from 0
// to 1".
auto Between(double min, double max) {
    return [min, max](const double& value) {
        if (value >= min && value <= max) return std::string();
        // A stream prints the bounds briefly, as 1 where std::to_string would give 1.000000.
        std::ostringstream expected;
        expected << "expected a number from " << min << " to " << max;
        return expected.str();
    };
}

}  // namespace

// The fields listed here are the ones the JSON may set, so a new member stays unreadable until it
// is added. A field's second argument checks the value after its type has been read.
void AdUnitSettings::Describe(TypeInfo<AdUnitSettings>& t) {
    t.field(HH_MEMBER(fillProbability), Between(0, 1))
        .field(HH_MEMBER(failure))
        .field(HH_MEMBER(outcomes))
        .field(HH_MEMBER(valueMicros),
               [](const std::int64_t& v) { return v >= 0 ? "" : std::string("expected a whole number of at least 0"); })
        .field(HH_MEMBER(rewardType))
        .field(HH_MEMBER(rewardAmount), Between(0, 1e9))
        .field(HH_MEMBER(expiresAfterSeconds), Seconds);
}

void ConsentSettings::Describe(TypeInfo<ConsentSettings>& t) {
    t.field(HH_MEMBER(geography))
        .field(HH_MEMBER(formAvailable))
        .field(HH_MEMBER(updateFails))
        .field(HH_MEMBER(latencySeconds), Seconds)
        .field(HH_MEMBER(answer))
        .field(HH_MEMBER(answerSeconds), Seconds);
}

void SimulatorSettings::Describe(TypeInfo<SimulatorSettings>& t) {
    t.field(HH_MEMBER(seed))
        .field(HH_MEMBER(deviceId))
        .field(HH_MEMBER(initLatencySeconds), Seconds)
        .field(HH_MEMBER(initCompletes))
        .field(HH_MEMBER(loadLatencySeconds))
        .field(HH_MEMBER(loadTimeoutSeconds), Seconds)
        .field(HH_MEMBER(autoCloseSeconds), Seconds)
        .field(HH_MEMBER(adUnits))
        .field(HH_MEMBER(consent));
}

SimulatorSettings::SimulatorSettings() {
    // Added before any file is read, so that the file's entries are laid over these units instead
    // of replacing the map.
    for (const char* id : kPublishedTestUnits) adUnits.emplace(id, AdUnitSettings{});
}

const AdUnitSettings* SimulatorSettings::FindUnit(std::string_view adUnitId) const {
    // The map's transparent comparison finds a string_view without building a string. The returned
    // pointer is valid only as long as the map keeps the entry.
    auto it = adUnits.find(adUnitId);
    return it == adUnits.end() ? nullptr : &it->second;
}

Result<SimulatorSettings> SimulatorSettings::Parse(std::string_view text, std::string_view fileName) {
    Result<json> root = JsonDocument::Parse(text, fileName);
    if (!root) return Failure{root.error()};
    ReadContext ctx(std::string(fileName), nullptr);
    // Starts from the defaults. On an error this local object is dropped, so half-read settings
    // never reach the caller.
    SimulatorSettings settings;
    try {
        ReadValue(settings, *root, ctx);
    } catch (const LoadError& e) {
        return Failure{e.what()};
    }
    return settings;
}

Result<SimulatorSettings> SimulatorSettings::Load(const std::filesystem::path& file) {
    // The size limit applies before parsing; a read failure is passed on with its own message.
    Result<std::string> text = FileReader::Read(file, FileReader::kSettingsLimit);
    if (!text) return Failure{text.error()};
    return Parse(*text, file.string());
}

std::filesystem::path SimulatorSettings::DefaultFile() {
    return std::filesystem::path(HH_SOURCE_ASSETS) / "ads" / "simulator.json";
}

}  // namespace ads
}  // namespace engine
