#include "platform/sceneio/WingStyle.h"

#include <array>

namespace engine {
namespace {

constexpr Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The wards: glazed tiles to a wooden rail at 1.2 m, painted plaster above, a dark skirting, a
// plaster cornice under stained ceiling tiles.
constexpr TrimStrip kWard[] = {
    {"Panel", 0.0f, 1.2f, 0.012f, Hex(0x8c978b), "tiles"},
    {"Skirting", 0.0f, 0.15f, 0.025f, Hex(0x2e2a26), "wood"},
    {"Rail", 1.17f, 1.24f, 0.035f, Hex(0x3d352c), "wood"},
    {"Cornice", 0.0f, 0.1f, 0.05f, Hex(0x767a72), "plaster", true},
};
// The children's ward: pale wooden wainscot under the wallpaper.
constexpr TrimStrip kNursery[] = {
    {"Panel", 0.0f, 0.95f, 0.015f, Hex(0x8d735c), "wood"},
    {"Skirting", 0.0f, 0.14f, 0.03f, Hex(0x5c4a3d), "wood"},
    {"Rail", 0.92f, 0.99f, 0.035f, Hex(0x6a5646), "wood"},
    {"Cornice", 0.0f, 0.1f, 0.05f, Hex(0x8a807a), "plaster", true},
};
// The morgue and the theatre: white tiles to the ceiling, a dark tiled foot and a border course.
constexpr TrimStrip kMorgue[] = {
    {"Skirting", 0.0f, 0.2f, 0.02f, Hex(0x2a3133), "tiles"},
    {"Band", 1.45f, 1.55f, 0.012f, Hex(0x34505a), "tiles"},
};
// The boilers and the service ways: bare brick and concrete, a concrete plinth, pipes along the walls.
constexpr TrimStrip kBoiler[] = {
    {"Plinth", 0.0f, 0.35f, 0.06f, Hex(0x2c2824), "concrete"},
    {"Pipe", 2.45f, 2.61f, 0.16f, Hex(0x6a4430), "rust", false, true},
    {"Pipe", 2.2f, 2.28f, 0.1f, Hex(0x4f5253), "steel", false, true},
};
// The convent's rooms: dark wood panelling to 1.3 m under the stone, a stone cornice.
constexpr TrimStrip kConvent[] = {
    {"Panel", 0.0f, 1.3f, 0.02f, Hex(0x4a3424), "panelling"},
    {"Skirting", 0.0f, 0.18f, 0.035f, Hex(0x2a1e16), "wood"},
    {"Rail", 1.27f, 1.35f, 0.045f, Hex(0x3a281b), "wood"},
    {"Cornice", 0.0f, 0.15f, 0.06f, Hex(0x5b554c), "stone", true},
};
// The cloister, the yards, the cellars and the crypt: bare stone on a plinth.
constexpr TrimStrip kCloister[] = {
    {"Plinth", 0.0f, 0.3f, 0.05f, Hex(0x3a3630), "stone"},
    {"Cornice", 0.0f, 0.18f, 0.07f, Hex(0x4a463f), "stone", true},
};

constexpr DecalKind kHospitalMarks[] = {DecalKind::Stain, DecalKind::Handprint, DecalKind::Scratches,
                                        DecalKind::Writing, DecalKind::Crack};
constexpr DecalKind kServiceMarks[] = {DecalKind::Stain, DecalKind::Crack, DecalKind::Writing};
constexpr DecalKind kConventMarks[] = {DecalKind::Stain, DecalKind::Crack, DecalKind::Scratches, DecalKind::Writing};

const std::array<WingStyle, 6> kWings = {{
    {"ward", kWard, "ceiling-tiles", false, {}, kHospitalMarks},
    {"nursery", kNursery, "ceiling-tiles", false, {}, kHospitalMarks},
    {"morgue", kMorgue, "ceiling", false, {}, kHospitalMarks},
    {"boiler", kBoiler, "concrete", false, {}, kServiceMarks},
    {"convent", kConvent, "wood", true, Hex(0x5a1c1a), kConventMarks},
    {"cloister", kCloister, "stone", false, {}, kConventMarks},
}};

}  // namespace

const WingStyle* WingStyle::Find(std::string_view name) {
    for (const WingStyle& wing : kWings)
        if (wing.name == name) return &wing;
    return nullptr;
}

std::string WingStyle::Names() {
    std::string out;
    for (const WingStyle& wing : kWings) out += (out.empty() ? "" : ", ") + std::string(wing.name);
    return out;
}

const char* DecalMaterial(DecalKind kind) {
    switch (kind) {
        case DecalKind::Stain:
            return "stain";
        case DecalKind::Crack:
            return "crack";
        case DecalKind::Scratches:
            return "scratches";
        case DecalKind::Handprint:
            return "handprint";
        case DecalKind::Writing:
            return "writing";
    }
    return "stain";
}

}  // namespace engine
