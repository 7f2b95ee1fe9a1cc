#include "platform/adclient/SimulatorSettings.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/FileReader.h"
#include "platform/sceneio/JsonDocument.h"

namespace engine::ads {

namespace {

using nlohmann::json;

// The network's published sample units, which always fill unless the file says otherwise.
constexpr std::array kPublishedTestUnits{
    "ca-app-pub-3940256099942544/6300978111",  // banner
    "ca-app-pub-3940256099942544/1033173712",  // interstitial
    "ca-app-pub-3940256099942544/5224354917",  // rewarded
    "ca-app-pub-3940256099942544/3419835294",  // app-open
};

struct FieldError : std::runtime_error {
    FieldError(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

std::string Describe(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// One JSON object being read: every key must be consumed by a reader, the rest are unknown.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) throw FieldError(Where(), "expected an object, got " + Describe(object_));
    }

    const json* Find(const char* key) {
        known_.push_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    void Number(const char* key, double& out, double min, double max) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number() || !(value->get<double>() >= min && value->get<double>() <= max)) {
            std::ostringstream expected;
            expected << "expected a number from " << min << " to " << max;
            throw FieldError(PathOf(key), expected.str() + ", got " + Describe(*value));
        }
        out = value->get<double>();
    }

    void Seconds(const char* key, double& out) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number() || !(value->get<double>() >= 0) || !std::isfinite(value->get<double>()))
            throw FieldError(PathOf(key), "expected seconds (a number of at least 0), got " + Describe(*value));
        out = value->get<double>();
    }

    // A whole number from 0 to max; checked before converting, as an out-of-range conversion is
    // undefined.
    std::optional<std::uint64_t> Count(const char* key, std::uint64_t max) {
        const json* value = Find(key);
        if (!value) return std::nullopt;
        if (!value->is_number_unsigned() || value->get<std::uint64_t>() > max)
            throw FieldError(PathOf(key),
                             "expected a whole number from 0 to " + std::to_string(max) + ", got " + Describe(*value));
        return value->get<std::uint64_t>();
    }

    void Bool(const char* key, bool& out) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_boolean()) throw FieldError(PathOf(key), "expected true or false, got " + Describe(*value));
        out = value->get<bool>();
    }

    void Text(const char* key, std::string& out) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_string()) throw FieldError(PathOf(key), "expected a text, got " + Describe(*value));
        out = value->get<std::string>();
    }

    // A text out of a fixed list of words.
    template <class Enum, std::size_t N>
    static Enum Word(const json& value, const std::string& path,
                     const std::array<std::pair<const char*, Enum>, N>& words) {
        std::string list;
        for (const auto& [word, e] : words) {
            if (value.is_string() && value.get<std::string>() == word) return e;
            list += list.empty() ? word : std::string("|") + word;
        }
        throw FieldError(path, "expected one of " + list + ", got " + Describe(value));
    }

    template <class Enum, std::size_t N>
    void Word(const char* key, Enum& out, const std::array<std::pair<const char*, Enum>, N>& words) {
        if (const json* value = Find(key)) out = Word(*value, PathOf(key), words);
    }

    void RejectUnknown() const {
        for (const auto& [key, value] : object_.items()) {
            bool known = false;
            for (const char* k : known_) known = known || key == k;
            if (!known) throw FieldError(PathOf(key), "unknown field");
        }
    }

    std::string Where() const { return path_.empty() ? "(top level)" : path_; }

private:
    const json& object_;
    std::string path_;
    std::vector<const char*> known_;
};

constexpr std::array<std::pair<const char*, LoadOutcome>, 5> kOutcomeWords{{
    {"fill", LoadOutcome::Fill},
    {"noFill", LoadOutcome::NoFill},
    {"networkError", LoadOutcome::NetworkError},
    {"timeout", LoadOutcome::Timeout},
    {"failToShow", LoadOutcome::FailToShow},
}};

constexpr std::array<std::pair<const char*, std::optional<LoadOutcome>>, 5> kFailureWords{{
    {"none", std::nullopt},
    {"noFill", LoadOutcome::NoFill},
    {"networkError", LoadOutcome::NetworkError},
    {"timeout", LoadOutcome::Timeout},
    {"failToShow", LoadOutcome::FailToShow},
}};

void ReadUnit(const json& value, const std::string& path, AdUnitSettings& unit) {
    ObjectReader r(value, path);
    r.Number("fillProbability", unit.fillProbability, 0, 1);
    r.Word("failure", unit.failure, kFailureWords);
    if (const json* outcomes = r.Find("outcomes")) {
        std::string outcomesPath = r.PathOf("outcomes");
        if (!outcomes->is_array())
            throw FieldError(outcomesPath, "expected a list of outcomes, got " + Describe(*outcomes));
        unit.outcomes.clear();
        for (std::size_t i = 0; i < outcomes->size(); ++i)
            unit.outcomes.push_back(
                ObjectReader::Word((*outcomes)[i], outcomesPath + "[" + std::to_string(i) + "]", kOutcomeWords));
    }
    if (auto micros = r.Count("valueMicros", std::numeric_limits<std::int64_t>::max()))
        unit.valueMicros = static_cast<std::int64_t>(*micros);
    r.Text("rewardType", unit.reward.type);
    r.Number("rewardAmount", unit.reward.amount, 0, 1e9);
    r.Seconds("expiresAfterSeconds", unit.expiresAfterSeconds);
    r.RejectUnknown();
}

void ReadConsent(const json& value, ConsentSettings& consent) {
    ObjectReader r(value, "consent");
    r.Word("geography", consent.geography,
           std::array<std::pair<const char*, ConsentGeography>, 2>{
               {{"EEA", ConsentGeography::EEA}, {"other", ConsentGeography::Other}}});
    r.Bool("formAvailable", consent.formAvailable);
    r.Bool("updateFails", consent.updateFails);
    r.Seconds("latencySeconds", consent.latencySeconds);
    r.Word("answer", consent.answer,
           std::array<std::pair<const char*, ConsentAnswer>, 2>{
               {{"consent", ConsentAnswer::Consent}, {"dismiss", ConsentAnswer::Dismiss}}});
    r.Seconds("answerSeconds", consent.answerSeconds);
    r.RejectUnknown();
}

void ReadSettings(const json& root, SimulatorSettings& s) {
    ObjectReader r(root, "");
    if (auto seed = r.Count("seed", std::numeric_limits<std::uint64_t>::max())) s.seed = *seed;
    r.Text("deviceId", s.deviceId);
    r.Seconds("initLatencySeconds", s.initLatencySeconds);
    r.Bool("initCompletes", s.initCompletes);
    if (const json* range = r.Find("loadLatencySeconds")) {
        if (!range->is_array() || range->size() != 2 || !(*range)[0].is_number() || !(*range)[1].is_number() ||
            (*range)[0].get<double>() < 0 || (*range)[1].get<double>() < (*range)[0].get<double>())
            throw FieldError("loadLatencySeconds", "expected [min, max] with 0 <= min <= max, got " + Describe(*range));
        s.loadLatencyMinSeconds = (*range)[0].get<double>();
        s.loadLatencyMaxSeconds = (*range)[1].get<double>();
    }
    r.Seconds("loadTimeoutSeconds", s.loadTimeoutSeconds);
    r.Seconds("autoCloseSeconds", s.autoCloseSeconds);
    if (const json* units = r.Find("adUnits")) {
        if (!units->is_object())
            throw FieldError("adUnits", "expected an object of ad unit ids, got " + Describe(*units));
        for (const auto& [id, value] : units->items()) ReadUnit(value, "adUnits[\"" + id + "\"]", s.adUnits[id]);
    }
    if (const json* consent = r.Find("consent")) ReadConsent(*consent, s.consent);
    r.RejectUnknown();
}

}  // namespace

SimulatorSettings::SimulatorSettings() {
    for (const char* id : kPublishedTestUnits) adUnits.emplace(id, AdUnitSettings{});
}

const AdUnitSettings* SimulatorSettings::FindUnit(std::string_view adUnitId) const {
    auto it = adUnits.find(adUnitId);
    return it == adUnits.end() ? nullptr : &it->second;
}

std::string SimulatorSettings::Parse(std::string_view text, std::string_view fileName, SimulatorSettings& out) {
    const std::string file(fileName);
    Result<json> root = JsonDocument::Parse(text, file);
    if (!root) return root.error();
    SimulatorSettings settings;
    try {
        ReadSettings(*root, settings);
    } catch (const FieldError& e) {
        return file + ": " + e.what();
    }
    out = std::move(settings);
    return "";
}

std::string SimulatorSettings::Load(const std::filesystem::path& file, SimulatorSettings& out) {
    Result<std::string> text = FileReader::Read(file, FileReader::kSettingsLimit);
    if (!text) return text.error();
    return Parse(*text, file.string(), out);
}

std::filesystem::path SimulatorSettings::DefaultFile() {
    return std::filesystem::path(HH_SOURCE_ASSETS) / "ads" / "simulator.json";
}

}  // namespace engine::ads
